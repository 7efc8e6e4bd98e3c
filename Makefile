# Top-level driver over CMake. Every target runs the set-up first, which is a
# no-op on a machine that has everything. Wine programs run in the project's
# own prefix, build/wine (scripts/wine_prefix.sh).
ARCHS := i686 x86_64
BUILD := build
# Compile jobs at a time (default: one per processor).
JOBS ?= $(shell nproc)

# $(call compile,<cmake --build options>): configures and builds both
# architectures; with "--target ..." only those targets and what they need.
compile = for a in $(ARCHS); do \
	  bash scripts/configure.sh $$a $(BUILD)/$$a || exit 1; \
	  cmake --build $(BUILD)/$$a -j $(JOBS) $(1) || exit 1; \
	done

.PHONY: setup build test dist demo bench clean

setup:
	@bash scripts/setup.sh

# Everything: the plug-in, the host, the tests, the benchmarks.
build: setup
	@$(call compile,)

# Runs every test of both builds under Wine, with windows on a virtual display.
test: build
	@bash scripts/run_tests.sh $(ARCHS)

# The distribution needs the plug-in and the host only.
dist: setup
	@$(call compile,--target yolm qwenta_host)
	@bash scripts/make_dist.sh

demo: dist
	@bash scripts/demo.sh

# Times the plug-in's heavy commands on generated models of up to 10^6 products.
bench: setup
	@$(call compile,--target plugin_bench)
	@bash scripts/bench.sh

clean:
	@yolm_root="$(CURDIR)" sh -c '. scripts/wine_prefix.sh; wine_prefix_stop'
	rm -rf $(BUILD) dist out
