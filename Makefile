# The everyday commands. Each first installs whatever Debian packages are
# missing: `make run` only what building and playing need, `make test` and
# `make check` the test tools too.
#   make run        build the game alone and start it
#   make test       build everything and run every test but the long fuzz ones
#   make check      the fast tier: rules, pictures, windows offscreen (no X server)
#   make fuzz       the sanitizer build under a million random events in process
#                   and 20,000 against the real program, shared between openbox,
#                   mutter, kwin_x11, xfwm4, marco, muffin and icewm, side by side
#   make package    the Debian package, from debian/ with dpkg-buildpackage,
#                   in build/deb (PACKAGE_OPTIONS="-us -uc -F" adds the
#                   source package: commit first)
#   make dist       the source tarball of the last commit, as the package's
#                   orig tarball: build/deb/zvonkopad_VERSION.orig.tar.gz
#   make install-package   install that package (as root, or through sudo)
#   make bench      the game against a bare-Qt floor, and the rules' microbenchmarks
PRESET ?= $(if $(CI),ci,release)
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
VERSION := $(shell sed -n 's/^ *VERSION \([0-9.]*\)$$/\1/p' CMakeLists.txt)
# The Debian version, from the top line of debian/changelog.
DEBIAN_VERSION = $(shell sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' debian/changelog)
DEB = build/deb/zvonkopad_$(DEBIAN_VERSION)_$(shell dpkg --print-architecture).deb
ORIG := build/deb/zvonkopad_$(VERSION).orig.tar.gz
PACKAGE_OPTIONS ?= -us -uc -b

.PHONY: all deps test-deps package-deps configure configure-tests build build-tests \
	run test check fuzz package install-package dist bench format clean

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

# The source package needs the orig tarball; from a tarball without git the
# one beside it is taken.
package: package-deps $(if $(filter -F -S,$(PACKAGE_OPTIONS)),dist)
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" scripts/buildPackage.sh build/deb $(PACKAGE_OPTIONS)
	@echo "package: $(DEB)"

# What a fresh machine unpacks and builds with no git: the files of the last
# commit, stamped with its time, named as dpkg-source looks for the upstream
# tarball of the package. It keeps debian/, so that the tarball alone builds
# the package (make package); the source package's .debian.tar.xz has the same.
dist:
	mkdir -p build/deb
	git archive --format=tar.gz --prefix=zvonkopad-$(VERSION)/ -o $(ORIG) HEAD
	@echo "dist: $(ORIG)"

install-package: package
	scripts/asRoot.sh env DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(DEB)

# A build of its own, apart from the one the tests use; never part of test.
bench:
	scripts/install-deps.sh --bench
	cmake --preset bench
	cmake --build build/bench -j $(JOBS)
	bench/run.py build/bench

format: test-deps
	find rules pictures windows app tests -name '*.cpp' -o -name '*.h' | xargs clang-format-19 -i

clean:
	rm -rf build
