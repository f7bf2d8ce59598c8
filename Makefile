# Two entry points: `make run` and `make test`. Both install what the build
# needs from Debian first, so they work on a fresh machine.
BUILD      ?= build
RUNDIR     ?= run
JOBS       ?= $(shell nproc)
DEB_PKGS   := cmake g++ make ninja-build pkgconf libgtest-dev libgmock-dev libbenchmark-dev \
              qt6-base-dev libgl-dev clang libclang-rt-14-dev locales xvfb
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)


.PHONY: all deps configure build test run clean

all: build

deps:
	@missing=""; for p in $(DEB_PKGS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q --no-install-recommends $$missing; \
	fi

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

clean:
	rm -rf $(BUILD)
