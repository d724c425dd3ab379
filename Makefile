# make run: install what is missing, build, start the game. make test: the same, then every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: all deps build run test test-fast test-asan bench install clean format

all: build

deps:
	@bash scripts/install-deps.sh

# the build folder configured; the game alone needs no test or benchmark framework
configure = @cmake -S . -B $(1) $(2) >/dev/null

build: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS)

run: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS) --target chalkline
	@bash scripts/run.sh $(BUILD)/chalkline

test-fast: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_TESTS=ON -DCHALKLINE_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

test-asan: deps
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DCHALKLINE_SANITIZE=ON -DCHALKLINE_TESTS=ON -DCHALKLINE_BENCH=ON)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest -j $(JOBS) --output-on-failure

test: test-fast test-asan

bench: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target chalkline_bench
	@$(BUILD)/chalkline_bench --benchmark_counters_tabular=true

install: build
	@cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

format:
	@clang-format -i $$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp')

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD)
