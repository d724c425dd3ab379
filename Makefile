# make run: install what is missing, build, start the game. make test: the same, then every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := scene_file settings script_line prefs_store recording

LOGS ?= $(BUILD)/logs

.PHONY: all deps build run web web-run web-test test test-fast test-asan fuzz fuzz-build soak soak-autoplay bench install uninstall clean format tidy

# `make run` reports one short line a step and keeps each step's output in $(LOGS) (shown when a step fails);
# the other targets show everything as it comes.
run: QUIET := 1
step = $(if $(QUIET),bash scripts/step.sh "$(1)" $(LOGS)/$(2).log)

all: build

deps:
	@CHALKLINE_DEPS_LOG=$(if $(QUIET),$(LOGS)/install-deps.log) bash scripts/install-deps.sh

# the build folder configured; the game alone needs no test or benchmark framework
configure = @cmake -S . -B $(1) $(2) >/dev/null

build: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS)

run: deps
	@$(call step,configuring,configure) cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@$(call step,building with $(JOBS) jobs,build) cmake --build $(BUILD) -j $(JOBS) --target chalkline
	@bash scripts/run.sh $(BUILD)/chalkline

# the tests compile with warnings as errors, as CI does
test-fast: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_TESTS=ON -DCHALKLINE_BENCH=ON -DCHALKLINE_WERROR=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest -j $(JOBS) --output-on-failure

test-asan: deps
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DCHALKLINE_SANITIZE=ON -DCHALKLINE_TESTS=ON -DCHALKLINE_BENCH=ON \
	  -DCHALKLINE_WERROR=ON)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest -j $(JOBS) --output-on-failure

test: test-fast test-asan web-test

# The browser build: the libraries from Debian's source packages (scripts/web-deps.sh, once), then the site in
# $(WEB_BUILD): index.html, chalkline.js, .wasm, .data and settings.json.
WEB_BUILD ?= build-web
export NODE_PATH ?= /usr/share/nodejs
web:
	@JOBS=$(JOBS) bash scripts/web-deps.sh
	@emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS)

# the site in headless Chromium: it draws, plays by touch, keeps its store, and its bots play the desktop's lines
web-test: web build
	@python3 -B tools/web/web_test.py $(WEB_BUILD) $(BUILD)/chalkline

web-run: web
	@echo "serving $(WEB_BUILD) on http://127.0.0.1:8080/"
	@python3 -m http.server 8080 --bind 127.0.0.1 --directory $(WEB_BUILD)

# the crash-consistency test with a few hundred kills instead of make test's fifty, and the autoplay soak
soak: deps soak-autoplay
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_TESTS=ON -DCHALKLINE_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target chalkline chalkline_tests
	@cd $(BUILD) && CHALKLINE_KILLS=$(or $(KILLS),300) ./chalkline_tests --gtest_filter='CrashConsistency.*'

# libFuzzer targets (clang, ASan + UBSan), each fuzzed FUZZ_SECONDS in parallel from its seed corpus; new
# inputs go to $(FUZZ_BUILD)/corpus/NAME, findings to $(FUZZ_BUILD)/findings/NAME. The seed corpora run as
# tests in every build (FuzzCorpus.*).
fuzz-build: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_SANITIZE=ON \
	  -DCHALKLINE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/findings/$$t; \
	  ( cd $(FUZZ_BUILD)/findings/$$t && ASAN_OPTIONS=detect_leaks=1 ../../$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) \
	    -max_len=65536 -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
	    ../../corpus/$$t $(CURDIR)/fuzz/corpus/$$t > ../$$t.log 2>&1; \
	    echo "$$t: exit $$? (log: $(FUZZ_BUILD)/findings/$$t.log)" ) & \
	done; wait; grep -h -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+.*DONE)|ERROR' \
	  $(addprefix $(FUZZ_BUILD)/findings/,$(addsuffix .log,$(FUZZ_TARGETS))) || true

bench: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target chalkline_bench
	@$(BUILD)/chalkline_bench --benchmark_counters_tabular=true

# a hundred cycles by the bots: memory after the last within 5 MB of after the first, no new log lines
soak-autoplay: build
	@$(BUILD)/chalkline --headless --autoplay --cycles 100 --seed 7 | tee $(BUILD)/soak.txt | tail -4
	@python3 tools/check_soak.py $(BUILD)/soak.txt

# the program, its assets, a menu entry and the icon (only those are built); `make uninstall` removes what the
# last install put there
install: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS) --target chalkline chalkline_icons
	@cmake --install $(BUILD) --prefix $(or $(PREFIX),/usr/local)

uninstall:
	@bash scripts/uninstall.sh $(BUILD)/install_manifest.txt

format:
	@git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' | xargs -0 clang-format -i

# clang-tidy's checks (.clang-tidy) over every C++ file, with the flags the build compiles it with
tidy: deps
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHALKLINE_TESTS=ON -DCHALKLINE_BENCH=ON)
	@run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/(src|tests|bench|fuzz)/' > $(BUILD)/tidy.log 2>&1 \
	  || { grep -E -A3 'warning:|error:' $(BUILD)/tidy.log; exit 1; }
	@echo "clang-tidy: clean ($$(grep -c '^clang-tidy' $(BUILD)/tidy.log) files)"

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
