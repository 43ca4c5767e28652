# make run: install what is missing, build, run the game.
# make test: the same, then every test (ASan+UBSan build, then the threaded tests under TSan).
# make bench: the benchmarks in an optimised build.
.PHONY: run test bench deps build clean format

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
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_counters_tabular=true || exit 1; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
