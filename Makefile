# make run: install what is missing, build, run the game.
# make test: the same, then every test (ASan+UBSan build, then the threaded tests under TSan).
# make bench: the benchmarks in an optimised build (the window's on a virtual display).
# make fuzz: the save-file reader under libFuzzer (clang), seeded with the tests' save files,
#   for FUZZ_SECONDS seconds (default 60); inputs it finds are kept in build/fuzz/corpus.
.PHONY: run test bench fuzz deps build clean format

deps:
	@tools/install-deps

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug

run: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target crumple
	./build/release/app/crumple $(ARGS)

test: build
	@ctest --preset debug
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@ctest --preset tsan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@for b in build/release/bench/bench_*; do echo "== $$b"; \
	  case $$b in *bench_Window) wrap=tools/under-xvfb;; *) wrap=;; esac; \
	  $$wrap $$b --benchmark_counters_tabular=true || exit 1; done

# Inputs up to 64 KiB. Reported as faults: crashes, leaks, undefined behaviour, a run over
# 10 s, and any one allocation of 64 MiB or more (the largest record a save file may give,
# a million plates, takes about 40 MiB).
FUZZ_SECONDS ?= 60
FUZZ_SOURCES = fuzz/PlayerDataReaderFuzz.cpp profile/PlayerDataReader.cpp profile/PlayerDataCodec.cpp
FUZZ_FLAGS = -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror -I. \
	-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
FUZZ_OPTIONS = -max_len=65536 -malloc_limit_mb=64 -timeout=10 -print_final_stats=1

build/fuzz/fuzz_PlayerDataReader: $(FUZZ_SOURCES) $(wildcard profile/*.h)
	@mkdir -p build/fuzz
	clang++ $(FUZZ_FLAGS) $(FUZZ_SOURCES) -o $@

fuzz:
	@tools/install-deps fuzz
	@$(MAKE) --no-print-directory build/fuzz/fuzz_PlayerDataReader
	@mkdir -p build/fuzz/corpus build/fuzz/seeds
	@cp tests/data/*.dat build/fuzz/seeds/
	build/fuzz/fuzz_PlayerDataReader $(FUZZ_OPTIONS) -max_total_time=$(FUZZ_SECONDS) \
		build/fuzz/corpus build/fuzz/seeds

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
