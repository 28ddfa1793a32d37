# The two everyday commands: `make run` and `make test`.
# Both first install whatever Debian packages are missing.
PRESET ?= $(if $(CI),ci,release)
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test clean

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/app/zvonkopad ]; then \
		$(BUILD_DIR)/app/zvonkopad; \
	else \
		echo "Nothing to start yet: the game window is not built."; \
	fi

test: build
	ctest --preset $(PRESET) -j $(JOBS)

clean:
	rm -rf build
