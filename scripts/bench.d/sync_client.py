# A client of the synchronizer's two sockets for the figures: commands in,
# answers and notifications out, in the channel's wire form.
import os
import socket
import struct
import sys
import urllib.parse

MAGIC, VERSION = 0xFFFE00FF, 0x00010000
SAFE = "!'()*+,-._"


def _send(sock, kind, text):
    data = text.encode()
    sock.sendall(struct.pack("=IIIII", MAGIC, VERSION, os.getpid(), kind, len(data)) + data)


def _receive(sock):
    header = b""
    while len(header) < 20:
        piece = sock.recv(20 - len(header))
        if not piece:
            raise EOFError("the synchronizer closed the channel")
        header += piece
    magic, version, _, _, length = struct.unpack("=IIIII", header)
    if magic != MAGIC or version != VERSION:
        raise ValueError("bad header")
    data = b""
    while len(data) < length:
        data += sock.recv(length - len(data))
    return data.decode()


def parse(text):
    name, _, rest = text.partition("?")
    values = {}
    for pair in rest.split("&") if rest else []:
        key, sep, value = pair.rpartition("=")
        if sep:
            values[key] = urllib.parse.unquote(value)
    return name, values


class Client:
    def __init__(self, folder):
        self.commands = socket.socket(socket.AF_UNIX)
        self.commands.connect(folder + "Commands")
        self.notes = socket.socket(socket.AF_UNIX)
        self.notes.connect(folder + "Notification")
        _send(self.notes, 0, "RegisterNotification")
        self.command("RegisterForChangeResourceNotification")

    def command(self, name, **params):
        text = name
        if params:
            text += "?" + "&".join(k + "=" + urllib.parse.quote(str(v), safe=SAFE)
                                   for k, v in sorted(params.items()))
        _send(self.commands, 1, text)
        return parse(_receive(self.commands))[1]

    def notification(self):
        return parse(_receive(self.notes))
