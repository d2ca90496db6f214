#!/usr/bin/python3
"""Serves the web page (build/web/) on this machine only, for trying it in a browser.

    serve_web.py [FOLDER] [PORT]        defaults: build/web 8080; PORT 0 picks a free one

The browser test imports `start` to run the same server on a free port of its own.
"""
import functools
import http.server
import sys
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly while it downloads only when it comes with its own type.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".data": "application/octet-stream", ".js": "text/javascript"}

    def end_headers(self):
        # Every reload of the page is a fresh build's page.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if not getattr(self.server, "quiet", False):
            super().log_message(format, *args)


def start(folder, port=0, quiet=True):
    """A running server on 127.0.0.1 in a thread of its own; its port is server.server_address[1]."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(PageHandler, directory=folder))
    server.quiet = quiet
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main(argv):
    folder = argv[1] if len(argv) > 1 else "build/web"
    port = int(argv[2]) if len(argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(PageHandler, directory=folder))
    print(f"Spearstand: http://127.0.0.1:{server.server_address[1]}/spearstand.html (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv)
