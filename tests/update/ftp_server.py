#!/usr/bin/env python3
"""The vendor's FTP server, for the update tests: anonymous, read-only, serving --root, in
active mode only (passive requests are refused, so a client that does not open the data
connection the active way fails). Listens on a free port of 127.0.0.1, written to --port-file."""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class ActiveOnly(FTPHandler):
    def ftp_PASV(self, line):
        self.respond("502 Passive mode is not offered here.")

    def ftp_EPSV(self, line):
        self.respond("502 Passive mode is not offered here.")


class Line(ThrottledDTPHandler):
    # A slow line. pyftpdlib counts what it sent and, from the second time the count reaches
    # this limit, pauses before sending more: well under half the test package, so the client
    # sees it stop part way however idle the machine (unthrottled, loopback hands it over in
    # one piece).
    write_limit = 128 * 1024


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--port-file", required=True)
    p.add_argument("--log")
    a = p.parse_args()
    logging.basicConfig(filename=a.log, level=logging.INFO if a.log else logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(a.root)
    ActiveOnly.authorizer = authorizer
    ActiveOnly.dtp_handler = Line
    server = FTPServer(("127.0.0.1", 0), ActiveOnly)
    tmp = a.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.address[1]))
    os.rename(tmp, a.port_file)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
