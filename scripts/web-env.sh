# Sourced by the web build's scripts: the environment Debian's Emscripten needs here.
#   source scripts/web-env.sh     (sets WEB_DEPS, WEB_PREFIX, EM_NODE_JS, EM_PORTS)
# The node on the path may not be the one Debian's emcc was packaged with; a small wrapper gives emcc the
# flags and module path that node needs. Emscripten's ports would download sources; they point at a path that
# cannot exist, so any use of one fails at once instead of reaching the network.
web_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WEB_DEPS="${WEB_DEPS:-$web_root/build/web-deps}"
export WEB_PREFIX="$WEB_DEPS/prefix"
mkdir -p "$WEB_DEPS/bin" "$WEB_PREFIX/include" "$WEB_PREFIX/lib"
if [ ! -x "$WEB_DEPS/bin/node" ]; then
  cat >"$WEB_DEPS/bin/node" <<'NODE'
#!/usr/bin/env bash
args=()
for a in "$@"; do
  [ "$a" = --experimental-wasm-threads ] || args+=("$a")
done
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
exec /usr/bin/node --no-experimental-fetch "${args[@]}"
NODE
  chmod +x "$WEB_DEPS/bin/node"
fi
export EM_NODE_JS="$WEB_DEPS/bin/node"
export EM_PORTS="/dev/null/emscripten-ports-are-off"
export EMCC_SKIP_SANITY_CHECK=1
