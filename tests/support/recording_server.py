#!/usr/bin/env python3
"""A small HTTP peer for tests: records every request's exact bytes and
answers by path, including answers that a sound server never gives.

  recording_server.py PORT FOLDER

Request N is written to FOLDER/request-N.bin (from 1). Paths:
  /cut        200 with Content-Length 100 and 14 bytes, then the connection closes
  /cut-chunked  a chunked reply that stops inside a chunk
  /status/NNN that status with a short text body
  /empty/NNN  that status with an empty body
  /xml        200 text/xml "<ok>fine</ok>"
  /one        200 with a one-byte body
  /stall      200 with Content-Length 100 and 4 bytes, then silence
  /vanish     the connection closes without a reply
  /silent     reads the request and never answers
  anything else: 200 text/plain "recorded"
"""
import os
import socket
import sys
import threading
import time

counter_lock = threading.Lock()
counter = [0]


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    chunked = False
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
        if name.strip().lower() == b"transfer-encoding" and b"chunked" in value.lower():
            chunked = True
    if chunked:
        while not body.endswith(b"0\r\n\r\n"):
            chunk = conn.recv(65536)
            if not chunk:
                break
            body += chunk
    else:
        while len(body) < length:
            chunk = conn.recv(65536)
            if not chunk:
                break
            body += chunk
    return head + b"\r\n\r\n" + body


def reply(status, body, content_type=b"text/plain", extra=b""):
    reason = {200: b"OK", 404: b"Not Found", 500: b"Internal Server Error"}.get(status, b"Status")
    return (b"HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %d\r\nConnection: close\r\n%s\r\n"
            % (status, reason, content_type, len(body), extra)) + body


def serve(conn, folder):
    with conn:
        request = read_request(conn)
        if not request:
            return
        with counter_lock:
            counter[0] += 1
            number = counter[0]
        with open(os.path.join(folder, "request-%d.bin" % number), "wb") as out:
            out.write(request)
        path = request.split(b" ", 2)[1] if request.count(b" ") >= 2 else b"/"
        if path == b"/cut":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 100\r\n"
                         b"Connection: close\r\n\r\n<a><b>cut</b>")
        elif path == b"/cut-chunked":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n"
                         b"Connection: close\r\n\r\n20\r\n<a><b>only part")
        elif path.startswith(b"/status/"):
            conn.sendall(reply(int(path[8:11]), b"status body"))
        elif path.startswith(b"/empty/"):
            conn.sendall(reply(int(path[7:10]), b""))
        elif path == b"/xml":
            conn.sendall(reply(200, b"<ok>fine</ok>", b"text/xml"))
        elif path == b"/one":
            conn.sendall(reply(200, b"1"))
        elif path == b"/silent":
            time.sleep(600)
        elif path == b"/stall":
            conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 100\r\n"
                         b"Connection: close\r\n\r\nhalf")
            time.sleep(600)
        elif path == b"/vanish":
            pass  # closed without a word
        else:
            conn.sendall(reply(200, b"recorded"))


def main():
    port = int(sys.argv[1])
    folder = sys.argv[2]
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(16)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, folder), daemon=True).start()


if __name__ == "__main__":
    main()
