# make run: install what is missing, build, run the game.
# make test: the same, then every test (ASan+UBSan build, then the threaded tests under TSan).
# make bench: the benchmarks in an optimised build (the window's on a virtual display).
# make fuzz: under libFuzzer (clang), for FUZZ_SECONDS seconds each (default 60), the
#   save-file reader seeded with the tests' save files, then the car bundle reader seeded
#   with the exported cars and the tests' bundles; the inputs each finds are kept in
#   build/fuzz/<reader>/corpus.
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

# Save files up to 64 KiB, bundles up to 2 MiB (the exported cars fit). Reported as faults:
# crashes, leaks, undefined behaviour, a run over 10 s, and any one allocation of 64 MiB or
# more (the largest record a save file may give, a million plates, takes about 40 MiB); for
# bundles, of more than 64 MiB, the pixels of the largest image one may hold (4096 x 4096).
FUZZ_SECONDS ?= 60
FUZZ_FLAGS = -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror -I. \
	-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
FUZZ_OPTIONS = -timeout=10 -print_final_stats=1

FUZZ_SAVE_SOURCES = fuzz/PlayerDataReaderFuzz.cpp profile/PlayerDataReader.cpp \
	profile/PlayerDataCodec.cpp platform/core/Log.cpp
# The bundle reader: the engine's core, maths and graphics and the glTF import of net.
FUZZ_BUNDLE_SOURCES = fuzz/BundleReaderFuzz.cpp \
	$(wildcard platform/math/*.cpp platform/core/*.cpp platform/graphics/*.cpp) \
	$(addprefix platform/net/,AssetBundle.cpp GltfImport.cpp GltfLibrary.cpp \
	  GltfMeshReader.cpp GltfAccessor.cpp GlbContainer.cpp ImageCodec.cpp)
FUZZ_BUNDLE_OBJECTS = $(FUZZ_BUNDLE_SOURCES:%.cpp=build/fuzz/obj/%.o)
FUZZ_IMAGE_LIBS = $(shell pkg-config --libs libturbojpeg spng 2>/dev/null)

build/fuzz/fuzz_PlayerDataReader: $(FUZZ_SAVE_SOURCES) $(wildcard profile/*.h) platform/core/Log.h
	@mkdir -p build/fuzz
	clang++ $(FUZZ_FLAGS) $(FUZZ_SAVE_SOURCES) -o $@

build/fuzz/obj/%.o: %.cpp
	@mkdir -p $(dir $@)
	clang++ $(FUZZ_FLAGS) -MMD -MP -c $< -o $@

-include $(FUZZ_BUNDLE_OBJECTS:.o=.d)

build/fuzz/fuzz_BundleReader: $(FUZZ_BUNDLE_OBJECTS)
	clang++ $(FUZZ_FLAGS) $^ $(FUZZ_IMAGE_LIBS) -pthread -o $@

fuzz:
	@tools/install-deps fuzz
	@$(MAKE) --no-print-directory -j 5 build/fuzz/fuzz_PlayerDataReader build/fuzz/fuzz_BundleReader
	@mkdir -p build/fuzz/PlayerDataReader/corpus build/fuzz/PlayerDataReader/seeds \
		build/fuzz/BundleReader/corpus build/fuzz/BundleReader/seeds
	@cp tests/data/*.dat build/fuzz/PlayerDataReader/seeds/
	build/fuzz/fuzz_PlayerDataReader $(FUZZ_OPTIONS) -malloc_limit_mb=64 -max_len=65536 \
		-max_total_time=$(FUZZ_SECONDS) build/fuzz/PlayerDataReader/corpus \
		build/fuzz/PlayerDataReader/seeds
	@[ -n "$$(ls build/debug/bundles/*.glb 2>/dev/null)" ] || \
		{ cmake --preset debug >/dev/null && cmake --build --preset debug --target bundles; }
	@cp build/debug/bundles/*.glb tests/data/bundles/*.glb build/fuzz/BundleReader/seeds/
	build/fuzz/fuzz_BundleReader $(FUZZ_OPTIONS) -malloc_limit_mb=65 -max_len=2097152 \
		-max_total_time=$(FUZZ_SECONDS) build/fuzz/BundleReader/corpus \
		build/fuzz/BundleReader/seeds

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
