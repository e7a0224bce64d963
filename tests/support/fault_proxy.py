#!/usr/bin/python3
"""A loopback HTTP proxy in front of a real server, for fault tests.

    fault_proxy.py PORT UPSTREAM_PORT FOLDER

Every request is forwarded to 127.0.0.1:UPSTREAM_PORT and its answer sent
back. Before each request the proxy reads FOLDER/mode ("DELAY STATUS
[METHOD]"): it waits DELAY seconds before answering, and with a STATUS
other than 0 it answers that status itself instead of forwarding; STATUS -1
cuts the connection without an answer instead, once the request is read.
With a METHOD, only requests of that method are slowed or failed. A server that cannot be
reached is answered 502. Each request is logged to FOLDER/requests as
"METHOD PATH STATUS".
"""
import http.client
import os
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT, UPSTREAM, FOLDER = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
HOP_BY_HOP = {"connection", "keep-alive", "proxy-connection", "transfer-encoding", "te",
              "trailer", "upgrade", "content-length", "expect"}
LOG_LOCK = threading.Lock()


CUT = -1


def mode(method):
    try:
        with open(os.path.join(FOLDER, "mode")) as f:
            words = f.read().split()
            if len(words) > 2 and words[2] != method:
                return 0.0, 0
            return float(words[0]), int(words[1])
    except (OSError, ValueError, IndexError):
        return 0.0, 0


def log(line):
    with LOG_LOCK, open(os.path.join(FOLDER, "requests"), "a") as f:
        f.write(line + "\n")


class Forwarder(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def body(self):
        if self.headers.get("Transfer-Encoding", "").lower() == "chunked":
            data = b""
            while True:
                size = int(self.rfile.readline().split(b";")[0].strip() or b"0", 16)
                if size == 0:
                    while self.rfile.readline() not in (b"\r\n", b"\n", b""):
                        pass
                    return data
                data += self.rfile.read(size)
                self.rfile.readline()
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, status, headers, data):
        self.send_response(status)
        for key, value in headers:
            if key.lower() not in HOP_BY_HOP:
                self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)

    def forward(self):
        data = self.body()
        delay, status = mode(self.command)
        if delay > 0:
            time.sleep(delay)
        if status == CUT:
            log("%s %s cut" % (self.command, self.path))
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        if status != 0:
            log("%s %s %d" % (self.command, self.path, status))
            self.answer(status, [("Content-Type", "text/plain")], b"made to fail\n")
            return
        headers = {k: v for k, v in self.headers.items() if k.lower() not in HOP_BY_HOP}
        try:
            upstream = http.client.HTTPConnection("127.0.0.1", UPSTREAM, timeout=60)
            upstream.request(self.command, self.path, body=data, headers=headers)
            reply = upstream.getresponse()
            payload = reply.read()
            upstream.close()
        except OSError:
            log("%s %s 502" % (self.command, self.path))
            self.answer(502, [("Content-Type", "text/plain")], b"upstream unreachable\n")
            return
        log("%s %s %d%s" % (self.command, self.path, reply.status,
                            " (with a login)" if "Authorization" in self.headers else ""))
        self.answer(reply.status, reply.getheaders(), payload)

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.forward
        raise AttributeError(name)


ThreadingHTTPServer.daemon_threads = True
ThreadingHTTPServer(("127.0.0.1", PORT), Forwarder).serve_forever()
