# The two everyday commands: `make run` and `make test`.
# Both first install whatever Debian packages are missing.
PRESET ?= $(if $(CI),ci,release)
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench format clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/app/zvonkopad

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The game against a bare-Qt floor on an Xvfb of its own, and the rules'
# microbenchmarks; a build of its own, apart from the one the tests use.
bench:
	scripts/install-deps.sh --bench
	cmake --preset bench
	cmake --build build/bench -j $(JOBS)
	bench/run.py build/bench

format:
	find rules pictures windows app tests -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
