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


class _Reader:
    """Reads messages from a socket through a buffer: a burst of small
    messages costs a few large reads, not two reads each."""

    def __init__(self, sock):
        self.sock = sock
        self.buffer = bytearray()

    def _fill(self, count):
        while len(self.buffer) < count:
            piece = self.sock.recv(max(65536, count - len(self.buffer)))
            if not piece:
                raise EOFError("the synchronizer closed the channel")
            self.buffer += piece

    def message(self):
        self._fill(20)
        magic, version, _, _, length = struct.unpack_from("=IIIII", self.buffer)
        if magic != MAGIC or version != VERSION:
            raise ValueError("bad header")
        self._fill(20 + length)
        data = bytes(self.buffer[20:20 + length])
        del self.buffer[:20 + length]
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
        self.answers = _Reader(self.commands)
        self.notes_in = _Reader(self.notes)
        self.command("RegisterForChangeResourceNotification")

    def command(self, name, **params):
        text = name
        if params:
            text += "?" + "&".join(k + "=" + urllib.parse.quote(str(v), safe=SAFE)
                                   for k, v in sorted(params.items()))
        _send(self.commands, 1, text)
        return parse(self.answers.message())[1]

    def notification(self):
        return parse(self.notes_in.message())
