#!/usr/bin/env python3
"""A web proxy that asks for Basic credentials, for the update tests: a request without the
expected Proxy-Authorization gets 407; one with it is forwarded to its address and answered
with what came back. Listens on a free port of 127.0.0.1, written to --port-file; --log gets
one line per request: "denied" or "forwarded", the method and the address."""
import argparse
import base64
import http.client
import http.server
import os
import sys
import urllib.parse


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--port-file", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--log", required=True)
    a = p.parse_args()
    expected = "Basic " + base64.b64encode(("%s:%s" % (a.user, a.password)).encode()).decode()

    def log(line):
        with open(a.log, "a", encoding="utf-8") as f:
            f.write(line + "\n")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def forward(self):
            size = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(size) if size else None
            if self.headers.get("Proxy-Authorization") != expected:
                log("denied %s %s" % (self.command, self.path))
                self.send_response(407)
                self.send_header("Proxy-Authenticate", 'Basic realm="test proxy"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            log("forwarded %s %s" % (self.command, self.path))
            url = urllib.parse.urlsplit(self.path)
            connection = http.client.HTTPConnection(url.hostname, url.port or 80, timeout=10)
            headers = {k: v for k, v in self.headers.items()
                       if k.lower() not in ("proxy-authorization", "proxy-connection", "connection")}
            connection.request(self.command, url.path or "/", body=body, headers=headers)
            answer = connection.getresponse()
            data = answer.read()
            self.send_response(answer.status)
            for k, v in answer.getheaders():
                if k.lower() not in ("connection", "transfer-encoding", "content-length"):
                    self.send_header(k, v)
            length = answer.getheader("Content-Length") if self.command == "HEAD" else str(len(data))
            if length is not None:
                self.send_header("Content-Length", length)
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)
            connection.close()

        do_GET = forward
        do_POST = forward
        do_HEAD = forward

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    tmp = a.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, a.port_file)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
