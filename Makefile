# The everyday commands. Each first installs whatever Debian packages are
# missing: `make run` only what building and playing need, `make test` and
# `make check` the test tools too.
#   make run        build the game alone and start it
#   make test       build everything and run every test but the long fuzz ones
#   make check      the fast tier: rules, pictures, windows offscreen (no X server)
#   make fuzz       the sanitizer build under a million random events in process
#                   and 20,000 against the real program, shared between openbox,
#                   mutter, kwin_x11, xfwm4, marco and muffin, side by side
#   make package    the Debian package, in the build directory
#   make install-package   install that package (as root, or through sudo)
#   make bench      the game against a bare-Qt floor, and the rules' microbenchmarks
PRESET ?= $(if $(CI),ci,release)
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
DEB = $(BUILD_DIR)/zvonkopad_$(shell sed -n 's/^ *VERSION \([0-9.]*\)$$/\1/p' CMakeLists.txt)_$(shell dpkg --print-architecture).deb

.PHONY: all deps test-deps package-deps configure configure-tests build build-tests \
	run test check fuzz package install-package bench format clean

all: build

deps:
	scripts/install-deps.sh

test-deps:
	scripts/install-deps.sh --test

package-deps:
	scripts/install-deps.sh --package

configure: deps
	cmake --preset $(PRESET) -DZVONKOPAD_BUILD_TESTS=OFF

configure-tests: test-deps
	cmake --preset $(PRESET) -DZVONKOPAD_BUILD_TESTS=ON

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zvonkopad

build-tests: configure-tests
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/zvonkopad

test: build-tests
	ctest --preset $(PRESET) -j $(JOBS) -LE fuzz

check: build-tests
	ctest --preset $(PRESET) -j $(JOBS) -L fast

fuzz: test-deps
	cmake --preset sanitize -DZVONKOPAD_BUILD_TESTS=ON -DZVONKOPAD_FUZZ=ON
	cmake --build build/sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS) -L fuzz

package: package-deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && cpack -G DEB
	@echo "package: $(DEB)"

install-package: package
	scripts/asRoot.sh env DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(DEB)

# A build of its own, apart from the one the tests use; never part of test.
bench:
	scripts/install-deps.sh --bench
	cmake --preset bench
	cmake --build build/bench -j $(JOBS)
	bench/run.py build/bench

format: test-deps
	find rules pictures windows app tests -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
