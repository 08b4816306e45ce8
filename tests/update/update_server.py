#!/usr/bin/env python3
"""The vendor's web server, for the update tests: answers the version check's POST with the
text of <root>/answer and serves HEAD and GET of <root>/download/*. Listens on a free port of
127.0.0.1, written to --port-file once it listens; HTTPS with --tls CERT KEY.

--short N       GET of the package announces its whole length, sends N bytes and hangs up
--slow          GET of the package trickles (for cancelling); otherwise it comes in steps
--no-length     HEAD of the package names no length
--redirect URL  HEAD and GET of the package are redirected to URL
--log FILE      one line per request: method, path, then the body of a POST and its headers
"""
import argparse
import http.server
import os
import ssl
import sys
import time

PACKAGE = "/download/kilotrak8_new.zip"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--port-file", required=True)
    p.add_argument("--tls", nargs=2)
    p.add_argument("--short", type=int)
    p.add_argument("--slow", action="store_true")
    p.add_argument("--no-length", action="store_true")
    p.add_argument("--redirect")
    p.add_argument("--log")
    a = p.parse_args()

    def log(line):
        if a.log:
            with open(a.log, "a", encoding="utf-8") as f:
                f.write(line + "\n")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def reply(self, status, body=b"", headers=(), length=None, send=True):
            self.send_response(status)
            for k, v in headers:
                self.send_header(k, v)
            if length is not False:
                self.send_header("Content-Length", str(len(body) if length is None else length))
            self.end_headers()
            if send:
                self.wfile.write(body)

        def do_POST(self):
            size = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(size).decode("latin-1")
            log("POST %s %s | %s | %s | %s" % (self.path, body, self.headers.get("Content-Type"),
                                                self.headers.get("User-Agent"), self.headers.get("Accept")))
            if self.path != "/clients/kilotrak8.php":
                return self.reply(404)
            try:
                with open(os.path.join(a.root, "answer"), "rb") as f:
                    answer = f.read()
            except OSError:
                return self.reply(500)
            self.reply(200, answer, [("Content-Type", "text/html")])

        def file(self):
            if not self.path.startswith("/download/") or "/.." in self.path:
                return None
            try:
                with open(os.path.join(a.root, self.path.lstrip("/")), "rb") as f:
                    return f.read()
            except OSError:
                return None

        def do_HEAD(self):
            log("HEAD %s" % self.path)
            if self.path == PACKAGE and a.redirect:
                return self.reply(302, headers=[("Location", a.redirect)], send=False)
            data = self.file()
            if data is None:
                return self.reply(404, send=False)
            self.reply(200, data, [("Content-Type", "application/zip")],
                       length=False if (a.no_length and self.path == PACKAGE) else None, send=False)

        def do_GET(self):
            log("GET %s" % self.path)
            if self.path == PACKAGE and a.redirect:
                return self.reply(302, headers=[("Location", a.redirect)])
            data = self.file()
            if data is None:
                return self.reply(404)
            if self.path != PACKAGE:
                return self.reply(200, data, [("Content-Type", "application/zip")])
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if a.short is not None:
                self.wfile.write(data[:a.short])
                self.wfile.flush()
                self.close_connection = True
                return
            # In steps, as over a real line: the client sees the package come in.
            step, pause = (256, 0.2) if a.slow else (32768, 0.01)
            for i in range(0, len(data), step):
                self.wfile.write(data[i:i + step])
                self.wfile.flush()
                time.sleep(pause)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if a.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(a.tls[0], a.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    tmp = a.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, a.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
