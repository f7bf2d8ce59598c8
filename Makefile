# Two entry points: `make run` and `make test`. Both install what the build
# needs from Debian first, so they work on a fresh machine.
BUILD      ?= build
RUNDIR     ?= run
JOBS       ?= $(shell nproc)
DEB_PKGS   := cmake g++ make ninja-build pkgconf libgtest-dev libgmock-dev libbenchmark-dev \
              qt6-base-dev libgl-dev locales libcli11-dev nlohmann-json3-dev \
              qt6-charts-dev libqt6opengl6-dev \
              pybind11-dev python3-dev python3-numpy python3-pytest python3-fluids \
              python3-scipy python3-iapws python3-pandas
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)


# The .deb and its test: dpkg-shlibdeps finds Depends, pdftotext reads printed reports.
DEB_PKGS   += dpkg-dev file poppler-utils
# Manual pages made from the programs' help, and the package's check.
DEB_PKGS   += help2man lintian
# The shortest digits of a double for the results tables (header-only).
DEB_PKGS   += libfmt-dev

# Only for the Python peers of the benchmarks (make peers).
PEER_PKGS  := python3-fluids python3-scipy python3-iapws

.PHONY: all deps configure build test test-comma run fuzz peers clean deb

all: build

# Installs the Debian packages named in PKGS that are not there yet.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEB_PKGS))

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Test programs list their cases at build time; none of them needs a display.
build: export QT_QPA_PLATFORM = offscreen
build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The whole suite again under a decimal-comma locale, compiled into the build
# folder from the sources of the package locales (no system locale needed).
COMMA_LOCALE := de_DE.UTF-8
test-comma: build
	@mkdir -p $(BUILD)/locale
	localedef -i de_DE -f UTF-8 -c $(BUILD)/locale/$(COMMA_LOCALE) >/dev/null 2>&1 || \
	  [ -e $(BUILD)/locale/$(COMMA_LOCALE) ]
	@[ "$$(LOCPATH=$(CURDIR)/$(BUILD)/locale LC_ALL=$(COMMA_LOCALE) locale decimal_point)" = "," ] || \
	  { echo "the $(COMMA_LOCALE) locale does not use a decimal comma"; exit 1; }
	cd $(BUILD) && LOCPATH=$(CURDIR)/$(BUILD)/locale LC_ALL=$(COMMA_LOCALE) \
	  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@mkdir -p $(RUNDIR)
	@[ -e $(RUNDIR)/DRAVIK.INI ] || cp data/DRAVIK.INI $(RUNDIR)/
	@[ -e $(RUNDIR)/DVFLUDB0.DAT ] || cp $(BUILD)/data/DVFLUDB0.DAT $(RUNDIR)/
	@chmod u+w $(RUNDIR)/DRAVIK.INI
	cd $(RUNDIR) && ../$(BUILD)/src/app/dravik

# The Debian package, in $(BUILD)/packages (README: Installing).
deb: build
	cd $(BUILD) && cpack -G DEB

# The batch benchmark against a Python loop over python3-fluids (bench/peers/).
peers: build
	$(call install_missing,$(PEER_PKGS))
	bench/peers/run.sh $(BUILD)

# libFuzzer runs of the database loader, the settings-file reader and writer,
# the settings number lists, the line-list reader and the quantity parser, the
# line file and its solver, pump curves, a user's fittings file and the line
# sizer. Database files of many records are larger
# than libFuzzer's default input limit of 4,096 bytes.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := database profile values linelist quantity linefile pumpcurve fittings linesize
FUZZ_MAXLEN_database := 65536
FUZZ_MAXLEN_profile  := 8192
FUZZ_MAXLEN_values   := 1024
FUZZ_MAXLEN_linelist := 8192
FUZZ_MAXLEN_quantity := 320
FUZZ_MAXLEN_linefile := 4096
FUZZ_MAXLEN_pumpcurve := 2048
FUZZ_MAXLEN_fittings := 4096
FUZZ_MAXLEN_linesize := 4096
fuzz:
	$(call install_missing,cmake ninja-build clang libclang-rt-14-dev)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDRAVIK_FUZZ=ON -DDRAVIK_BUILD_UI=OFF -DDRAVIK_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	for t in $(FUZZ_TARGETS); do \
	  case $$t in database) len=$(FUZZ_MAXLEN_database);; profile) len=$(FUZZ_MAXLEN_profile);; \
	    linelist) len=$(FUZZ_MAXLEN_linelist);; quantity) len=$(FUZZ_MAXLEN_quantity);; \
	    linefile) len=$(FUZZ_MAXLEN_linefile);; pumpcurve) len=$(FUZZ_MAXLEN_pumpcurve);; \
	    fittings) len=$(FUZZ_MAXLEN_fittings);; linesize) len=$(FUZZ_MAXLEN_linesize);; \
	    *) len=$(FUZZ_MAXLEN_values);; esac; \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$$len \
	    $(FUZZ_BUILD)/corpus-$$t tests/fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD)
