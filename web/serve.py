#!/usr/bin/env python3
"""Serves the GLYPHSET web page (build/web) on 127.0.0.1 only, with Python's
own static file server, until Ctrl-C. A file goes brotli- or gzip-compressed
to a browser that asks for it so, from the copies the build stores beside
it."""

import argparse
import functools
import http.server
import os
import signal
import sys


# The compressed copies the build stores beside each file, the smallest
# first: (Content-Encoding, the copy's suffix).
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header takes: those of a
    weight (q) above 0, and all of them for *."""
    taken = set()
    for item in (header or "").split(","):
        name, *params = [part.strip() for part in item.split(";")]
        weight = 1.0
        for param in params:
            if param.startswith("q="):
                try:
                    weight = float(param[2:])
                except ValueError:
                    weight = 0.0
        if name and weight > 0:
            taken |= {coding for coding, _ in ENCODINGS} if name == "*" else {name.lower()}
    return taken


class Handler(http.server.SimpleHTTPRequestHandler):
    # WebAssembly is compiled while it downloads only when served as such.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def send_head(self):
        """A file that has compressed copies goes in the best coding the
        browser takes, with Content-Encoding; the response says that it
        varies by Accept-Encoding, so that a cache keeps each apart."""
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or not any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS):
            return super().send_head()
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        coding, suffix = next(((c, s) for c, s in ENCODINGS if c in taken and os.path.isfile(path + s)), (None, ""))
        try:
            file = open(path + suffix, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        size = os.fstat(file.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(size))
        self.send_header("Last-Modified", self.date_time_string(int(os.path.getmtime(path))))
        self.end_headers()
        return file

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
