#!/usr/bin/env bash
# Builds the browser build's libraries with Emscripten from Debian's source packages, into
# build-web/deps/prefix. apt-get reads a sources list of its own here, so the system's apt setup is
# untouched; each library is built once (a stamp file per package).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${WEB_DEPS:-$root/build-web/deps}
prefix=$deps/prefix
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
mkdir -p "$deps/apt/lists/partial" "$deps/src" "$prefix"

# The Debian packages this needs: the compiler, the header-only libraries, and what unpacks a source package.
packages=(emscripten nodejs dpkg-dev xz-utils cmake make python3 tcl
  libglm-dev nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev libstb-dev chromium fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The release the system runs, for the source list.
. /etc/os-release
suite=${VERSION_CODENAME:-bookworm}
cat > "$deps/apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$deps/apt/sources.list" -o "Dir::Etc::SourceParts=$deps/apt/none"
  -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache" -o "APT::Sandbox::User=root")
mkdir -p "$deps/apt/none" "$deps/apt/cache/archives/partial"

updated=""
fetch() { # fetch SOURCE-PACKAGE: unpack it under src/, print its folder
  local name=$1 dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "$name-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    if [ -z "$updated" ]; then
      apt-get "${apt_opts[@]}" update -qq >&2
      updated=1
    fi
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source -qq "$name" >&2)
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "$name-[0-9]*" | head -1)
  fi
  echo "$dir"
}

cmake_build() { # cmake_build NAME SOURCE-DIR CMAKE-ARGS...
  local name=$1 src=$2
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1 ||
    { tail -30 "$deps/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
  cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log"; exit 1; }
}

step() { # step NAME FUNCTION: run FUNCTION once
  [ -f "$deps/$1.done" ] && return 0
  "$2"
  touch "$deps/$1.done"
}

sdl2() {
  cmake_build sdl2 "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
}
freetype() {
  cmake_build freetype "$(fetch freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
sdl2_ttf() {
  cmake_build sdl2_ttf "$(fetch libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_INSTALL=ON
}
bullet() {
  cmake_build bullet "$(fetch bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_DOUBLE_PRECISION=OFF
}
recast() {
  cmake_build recast "$(fetch recastnavigation)" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF
}
simdjson() {
  cmake_build simdjson "$(fetch simdjson)" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF \
    -DSIMDJSON_JUST_LIBRARY=ON
}
# The source package is SQLite's tree: its amalgamation is generated with the host's compiler and tclsh,
# then compiled for the browser.
sqlite() {
  local src
  src=$(fetch sqlite3)
  echo "web-deps: building sqlite"
  mkdir -p "$deps/build/sqlite"
  (cd "$deps/build/sqlite" && { [ -f sqlite3.c ] || { "$src/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null; }; }) \
    >"$deps/sqlite.log" 2>&1 || { tail -30 "$deps/sqlite.log"; exit 1; }
  (cd "$deps/build/sqlite" && emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    && emar rcs libsqlite3.a sqlite3.o) >>"$deps/sqlite.log" 2>&1 || { tail -30 "$deps/sqlite.log"; exit 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$deps/build/sqlite/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$deps/build/sqlite/sqlite3.h" "$prefix/include/"
  cp "$deps/build/sqlite/libsqlite3.a" "$prefix/lib/"
}

# The sources first (apt-get one at a time), then the libraries side by side; SDL2_ttf needs SDL2 and FreeType.
libs=("${@:-sdl2 freetype bullet recast simdjson sqlite sdl2_ttf}")
libs=(${libs[*]})
for name in libsdl2 freetype libsdl2-ttf bullet recastnavigation simdjson sqlite3; do fetch "$name" >/dev/null; done
jobs=$(( (jobs + 3) / 4 ))
pids=()
for lib in "${libs[@]}"; do
  [ "$lib" = sdl2_ttf ] && continue
  step "$lib" "$lib" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
[[ " ${libs[*]} " == *" sdl2_ttf "* ]] && step sdl2_ttf sdl2_ttf
echo "web-deps: libraries in ${prefix#"$root"/}"
