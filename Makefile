# Two entry points: `make run` and `make test`. Both install what the build
# needs from Debian first, so they work on a fresh machine.
BUILD      ?= build
RUNDIR     ?= run
JOBS       ?= $(shell nproc)
DEB_PKGS   := cmake g++ make ninja-build pkgconf libgtest-dev libgmock-dev libbenchmark-dev \
              qt6-base-dev libgl-dev locales libcli11-dev nlohmann-json3-dev
# Only for the Python peer of the batch benchmark (make peers), not for the build or tests.
PEER_PKGS  := python3-fluids python3-scipy
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)


.PHONY: all deps configure build test run fuzz peers clean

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

run: build
	@mkdir -p $(RUNDIR)
	@[ -e $(RUNDIR)/DRAVIK.INI ] || cp data/DRAVIK.INI $(RUNDIR)/
	@[ -e $(RUNDIR)/DVFLUDB0.DAT ] || cp $(BUILD)/data/DVFLUDB0.DAT $(RUNDIR)/
	@chmod u+w $(RUNDIR)/DRAVIK.INI
	cd $(RUNDIR) && ../$(BUILD)/src/app/dravik

# The batch benchmark against a Python loop over python3-fluids (bench/peers/).
peers: build
	$(call install_missing,$(PEER_PKGS))
	bench/peers/run.sh $(BUILD)

# libFuzzer runs of the database loader and the settings-file reader.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	$(call install_missing,cmake ninja-build clang libclang-rt-14-dev)
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDRAVIK_FUZZ=ON -DDRAVIK_BUILD_UI=OFF -DDRAVIK_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_database fuzz_profile
	for t in database profile; do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$t && \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) \
	    $(FUZZ_BUILD)/corpus-$$t tests/fuzz/corpus/$$t || exit 1; \
	done

clean:
	rm -rf $(BUILD)
