# The two set-up commands of the README: `make run` and `make test`.
# Both install missing build dependencies (as root, with apt-get; otherwise
# they print the apt-get line), configure and build first.

BUILD      ?= build
SAN_BUILD  ?= build-sanitize
REL_BUILD  ?= build-release
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz target runs: a short round in the tests, a longer one in
# the benchmarks.
FUZZ_SECONDS ?= 5
# Warnings as errors: ON in CI and for developers (make test WERROR=ON), off
# for users and packagers, whose compilers may warn of things ours do not.
WERROR     ?= OFF
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
DATA_DIR   ?= daten
PACKAGES   := build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
              libcairo2-dev fonts-dejavu-core poppler-utils libvterm-dev \
              libncurses-dev ncurses-term tmux clang libclang-rt-14-dev dpkg-dev file lintian man-db \
              libktoblzcheck1-dev ktoblzcheck libxml2-utils libqrencode-dev zbar-tools librsvg2-bin python3

.PHONY: all deps build build-sanitize build-release build-fuzz fuzz test run bench package install clean

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	  else \
	    echo "Missing build dependencies. Install them with:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINOVAR_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

build-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFINOVAR_SANITIZE=ON -DFINOVAR_BENCH=OFF \
	  -DFINOVAR_WERROR=$(WERROR)
	cmake --build $(SAN_BUILD) -j $(JOBS)

build-release: deps
	cmake -S . -B $(REL_BUILD) -DCMAKE_BUILD_TYPE=Release -DFINOVAR_BENCH=OFF -DFINOVAR_WERROR=$(WERROR)
	cmake --build $(REL_BUILD) -j $(JOBS)

build-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFINOVAR_FUZZ=ON \
	  -DFINOVAR_TESTS=OFF -DFINOVAR_BENCH=OFF -DFINOVAR_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS on its corpus (kept in the build folder,
# seeded from fuzz/seeds/); a crash, a sanitizer report, a leak or an input
# that takes longer than 30 s (a hang) fails.
fuzz: build-fuzz
	@total=0; for f in $(FUZZ_BUILD)/fuzz/*_fuzz; do \
	  name=$$(basename $$f); corpus=$(FUZZ_BUILD)/corpus/$$name; mkdir -p $$corpus; \
	  if [ -d fuzz/seeds/$$name ]; then cp -n fuzz/seeds/$$name/* $$corpus/ 2>/dev/null || true; fi; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -timeout=30 -rss_limit_mb=1024 -max_len=4096 -print_final_stats=1 $$corpus \
	    > $(FUZZ_BUILD)/$$name.log 2>&1 || { tail -40 $(FUZZ_BUILD)/$$name.log; echo "$$name: FAILED"; exit 1; }; \
	  runs=$$(sed -n 's/^stat::number_of_executed_units: *//p' $(FUZZ_BUILD)/$$name.log); \
	  echo "$$name: $$runs inputs in $(FUZZ_SECONDS) s, no fault"; total=$$((total + runs)); \
	done; echo "fuzz inputs run: $$total"

test: build build-sanitize build-release fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(REL_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# On the first start (an empty data directory) demo data are offered;
# DEMO=ja takes them without asking, DEMO=nein starts empty.
DEMO ?=
run: build
	@mkdir -p $(DATA_DIR)
	@if [ -z "$$(ls -A $(DATA_DIR))" ] && [ "$(DEMO)" != nein ]; then \
	  answer=$(DEMO); \
	  if [ -z "$$answer" ] && [ -t 0 ]; then \
	    printf 'Das Datenverzeichnis %s ist leer. Beispieldaten anlegen? [J/n] ' "$(DATA_DIR)"; read answer; \
	  fi; \
	  case "$$answer" in n|N|nein|Nein) ;; *) $(BUILD)/bin/finovar-demo $(DATA_DIR) ;; esac; \
	fi
	@for p in tambro tambro1; do \
	  if [ -x $(BUILD)/bin/$$p ]; then cd $(DATA_DIR) && exec $(CURDIR)/$(BUILD)/bin/$$p; fi; \
	done; \
	echo "Built, but no program of the suite can be started yet."

# Only the benchmarks (*_bench): their helper programs need a terminal and wait for a key.
bench: build
	@status=0; for b in $(BUILD)/bench/*_bench; do \
	  if [ -f $$b ] && [ -x $$b ]; then $$b < /dev/null || status=1; fi; \
	done; exit $$status
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=60

# A Debian package of the suite (Release build), in $(REL_BUILD)/.
package: build-release
	cd $(REL_BUILD) && cpack -G DEB
	@dpkg-deb --info $(REL_BUILD)/finovar_*.deb | sed -n 's/^ \(Package\|Version\|Depends\):/  \1:/p'

# Installs into PREFIX (default /usr/local).
PREFIX ?= /usr/local
install: build-release
	cmake --install $(REL_BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(REL_BUILD) $(FUZZ_BUILD)
