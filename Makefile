# Vellumo: `make run` starts the program, `make test` runs every test; both set up what is missing.
NATIVE := build/native
WIN32 := build/win32
JOBS ?= $(shell nproc)

.PHONY: all bootstrap native win32 test test-native test-win32 run bench screenshots fuzz dist test-dist clean

all: native win32

bootstrap:
	@scripts/bootstrap.sh

native: bootstrap
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE) -j$(JOBS)

win32: bootstrap
	@cmake -S . -B $(WIN32) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-i686-w64-mingw32.cmake >/dev/null
	@cmake --build $(WIN32) -j$(JOBS)

test: test-native test-win32

test-native: native
	@cd $(NATIVE) && ctest --output-on-failure -j$(JOBS)

test-win32: win32
	@scripts/run-ctest.sh $(WIN32) -j$(JOBS)

run: native win32
	@scripts/run.sh

bench: native
	@scripts/bench.sh

screenshots: win32
	@scripts/screenshots.sh

fuzz: bootstrap
	@scripts/fuzz.sh

# The release files under dist/: Windows installer, portable zip, the console tool's .deb.
dist: native win32
	@scripts/dist.sh

# Each release file used as a user would: installed and removed again under Wine, unpacked,
# installed into a throwaway Debian root.
test-dist: dist
	@scripts/test-dist.sh

clean:
	rm -rf $(NATIVE) $(WIN32) dist
