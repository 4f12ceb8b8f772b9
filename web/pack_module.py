#!/usr/bin/env python3
"""Writes the page's module script: emscripten's script, minified, and the
WebAssembly inside it, deflated and as base64.

A page opened from a folder (file://) may not fetch a second file, so the
WebAssembly travels inside the script. As base64 it gzips badly (a school
server's gzip saves only a quarter of it); deflated first, its base64 is
what a server's gzip turns back into little more than the deflated bytes,
and a browser without a compressing server loads a third of the raw
module. The browser inflates it with its own DecompressionStream (Chrome
and Edge 80, Firefox 113, Safari 16.4 and newer; an older browser is told
so in the page's line for errors).

The deflating is zopfli's (a tenth smaller than zlib's best, and any
inflater reads it).

Usage: pack_module.py ESBUILD ZOPFLI GLUE_JS MODULE_WASM OUT_JS
"""
import base64
import os
import subprocess
import sys
import zlib

# Wraps emscripten's factory: the module's bytes inflated, then handed to
# it (as wasmBinary, so it fetches nothing).
LOADER = """
(() => {
  const create = createParallelprojektion;
  const packed = "%s";
  createParallelprojektion = (options = {}) => {
    if (typeof DecompressionStream !== "function")
      return Promise.reject(new Error("this browser cannot inflate the page's WebAssembly " +
        "(no DecompressionStream: Chrome or Edge 80, Firefox 113, Safari 16.4 or newer)"));
    const text = atob(packed), bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Response(inflated).arrayBuffer()
      .then((wasmBinary) => create(Object.assign({}, options, {wasmBinary})));
  };
})();
"""


def main(esbuild, zopfli, glue_path, wasm_path, out_path):
    with open(glue_path, encoding="utf-8") as f:
        glue = f.read()
    with open(wasm_path, "rb") as f:
        wasm = f.read()
    if "createParallelprojektion" not in glue:
        sys.exit(f"pack_module: {glue_path} defines no createParallelprojektion")
    deflated = subprocess.run([zopfli, "--zlib", "-c", wasm_path], capture_output=True).stdout
    if zlib.decompress(deflated) != wasm:
        sys.exit(f"pack_module: {zopfli} did not deflate {wasm_path}")
    packed = base64.b64encode(deflated).decode("ascii")
    # One script, minified as a plain script: its top-level names stay.
    script = subprocess.run([esbuild, "--minify", "--log-level=warning"],
                            input=glue + LOADER % packed, capture_output=True, text=True)
    if script.returncode != 0:
        sys.exit("pack_module: esbuild: " + script.stderr.strip())
    with open(out_path + ".tmp", "w", encoding="utf-8") as out:
        out.write(script.stdout)
    os.replace(out_path + ".tmp", out_path)


if __name__ == "__main__":
    main(*sys.argv[1:6])
