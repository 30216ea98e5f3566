#!/usr/bin/env python3
"""Serves the GLYPHSET web page (build/web) on 127.0.0.1 only, with Python's
own static file server, until Ctrl-C."""

import argparse
import functools
import http.server
import os
import signal
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly is compiled while it downloads only when served as such.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, format, *args):
        pass  # one line per file would bury the address


# ./try's own failures start at 100, above GLYPHSET's statuses 0-5.
USAGE_ERROR, NOT_BUILT, PORT_IN_USE = 100, 105, 106


class Parser(argparse.ArgumentParser):
    def error(self, message):
        self.print_usage(sys.stderr)
        print(f"{self.prog}: {message}", file=sys.stderr)
        sys.exit(USAGE_ERROR)


def port_number(text):
    port = int(text) if text.isdigit() else -1
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError(f"{text!r} is not a port number (0-65535)")
    return port


def stop(signum, frame):
    raise KeyboardInterrupt


def main():
    # Ctrl-C stops the server even when started from a shell that ignores
    # it for background jobs; so does SIGTERM.
    signal.signal(signal.SIGINT, stop)
    signal.signal(signal.SIGTERM, stop)
    parser = Parser(prog="./try --web", description=__doc__)
    parser.add_argument("--port", type=port_number, default=8437, help="port (default 8437; 0 picks a free one)")
    parser.add_argument("--root", required=True, help=argparse.SUPPRESS)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.root, "index.html")):
        print(f"./try --web: {args.root}: the page is not built", file=sys.stderr)
        return NOT_BUILT

    handler = functools.partial(Handler, directory=args.root)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        print(f"./try --web: port {args.port}: {error.strerror}; choose another with --port N "
              "(0 picks a free one)", file=sys.stderr)
        return PORT_IN_USE
    print(f"GLYPHSET page: http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
