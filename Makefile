# Front door: `make run` and `make test` work on a fresh Debian machine.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all bootstrap configure build test test-sanitize run bench fuzz clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j 2

# The whole suite again, built in a folder of its own with the address and undefined-behaviour
# sanitizers. The first fault stops the test that met it with a stack trace; leaks count as faults,
# except those inside the system's libraries listed in scripts/lsan.supp. The options apply to the build
# as well, because it runs each test program once to list its tests.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV := QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:print_stacktrace=1:check_initialization_order=1:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

test-sanitize: bootstrap
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DVARNEL_SANITIZE=ON $(CMAKE_FLAGS)
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_BUILD)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j 2

run: build
	@$(BUILD)/bin/varnel

# Benchmarks always measure an optimised build, whatever build type the folder was configured with.
# Each program's results also go to $(BENCH_OUT) as JSON; the numpy yardstick of the crank sweep reads
# the solver's from there and prints the ratio beside its goal (a one-line notice without numpy).
BENCH_OUT = $(BUILD)/bench-results
bench: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	@cmake --build $(BUILD)
	@mkdir -p $(BENCH_OUT)
	@set -e; for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_out=$(BENCH_OUT)/$$(basename $$b).json --benchmark_out_format=json; done
	@echo "== bench/numpy_sweep.py"
	@if [ -x /usr/bin/python3 ]; then /usr/bin/python3 bench/numpy_sweep.py $(BENCH_OUT)/bench_VarnelCal.json; \
	  else echo "numpy_sweep: /usr/bin/python3 is missing; the numpy comparison is skipped"; fi

# The fuzz targets in their own clang build, each run for FUZZ_SECONDS on a copy of its seed corpus (the
# run adds what it finds to the copy, never to the committed seeds). Crashing inputs go to
# $(FUZZ_BUILD)/artifacts. The largest input (-max_len) takes the seed of a data file near the store's
# 8000-key limit, about 20 KB.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := fuzz_data_file fuzz_part_file fuzz_numbers fuzz_cli_arguments fuzz_text_encode fuzz_property_grid \
  fuzz_help_text

fuzz: bootstrap
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DVARNEL_FUZZ=ON -DVARNEL_BUILD_UI=OFF \
	  -DVARNEL_BUILD_TESTS=OFF -DVARNEL_BUILD_BENCH=OFF
	@cmake --build $(FUZZ_BUILD) --target varnel_fuzzers
	@set -e; mkdir -p $(FUZZ_BUILD)/artifacts; for t in $(FUZZ_TARGETS); do \
	  echo "== $$t"; \
	  rm -rf $(FUZZ_BUILD)/corpus/$$t; mkdir -p $(FUZZ_BUILD)/corpus; \
	  cp -r fuzz/corpus/$$t $(FUZZ_BUILD)/corpus/$$t; \
	  $(FUZZ_BUILD)/bin/$$t -max_total_time=$(FUZZ_SECONDS) -max_len=200000 -timeout=5 -rss_limit_mb=2048 \
	    -dict=fuzz/$$t.dict -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- -print_final_stats=1 \
	    $(FUZZ_BUILD)/corpus/$$t; \
	done

clean:
	@rm -rf $(BUILD)
