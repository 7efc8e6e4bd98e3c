# Top-level driver over CMake. Every target runs the set-up first, which is a
# no-op on a machine that has everything.
ARCHS := i686 x86_64
BUILD := build
JOBS ?= $(shell nproc)
export WINEDEBUG := -all

.PHONY: setup build test dist demo bench clean

setup:
	@bash scripts/setup.sh

build: setup
	@for a in $(ARCHS); do \
	  cmake -S . -B $(BUILD)/$$a -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-$$a.cmake >/dev/null || exit 1; \
	  cmake --build $(BUILD)/$$a -j $(JOBS) || exit 1; \
	done

# Runs every test of both builds under Wine, with windows on a virtual display.
test: build
	@bash scripts/run_tests.sh $(ARCHS)

dist: build
	@bash scripts/make_dist.sh

demo: dist
	@bash scripts/demo.sh

# Times the plug-in's heavy commands on generated models of up to 10^6 products.
bench: build
	@bash scripts/bench.sh

clean:
	rm -rf $(BUILD) dist out
