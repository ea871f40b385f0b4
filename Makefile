# Pyrotrace: build, run and test.
BUILD   := build
RUNDIR  := run
JOBS    := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run-build run test clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the program needs to run: the program, the starter files and the
# logger emulator (the tests and benchmarks are built by `make test`).
run-build: configure
	cmake --build $(BUILD) -j $(JOBS) --target run_files

# Prepares run/ from the starter files without overwriting anything there,
# then starts the program in it.
run: run-build
	@mkdir -p $(RUNDIR)
	@for f in $(BUILD)/starter/*; do \
	  [ -e "$$f" ] || continue; \
	  t="$(RUNDIR)/$$(basename "$$f")"; \
	  if [ ! -e "$$t" ]; then cp "$$f" "$$t"; echo "prepared $$t"; fi; \
	done
	cd $(RUNDIR) && ../$(BUILD)/pyrotrace

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
