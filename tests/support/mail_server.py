#!/usr/bin/env python3
"""A mail peer for tests: an SMTP server (aiosmtpd) on a loopback port that
writes every message it accepts into a folder, or a server that misbehaves.

  mail_server.py PORT FOLDER MODE [--starttls CERT KEY] [--tls CERT KEY]
                 [--login USER PASSWORD] [--delay SECONDS]

MODE:
  accept   takes every message: FOLDER/mail-N.eml holds its bytes as they
           came (from 1), FOLDER/mail-N.json the envelope (sender,
           recipients, whether the client logged in)
  refuse   answers the message's data with 554
  drop     greets, reads one command and closes the connection
  silent   accepts connections and never says anything
--starttls offers STARTTLS and requires it before MAIL; --tls speaks TLS
from the first byte; --login requires that login (over TLS only); --delay
holds the answer to each message's data that long (a slow server).
"""
import asyncio
import json
import os
import ssl
import sys

MODES = ("accept", "refuse", "drop", "silent")


def parse(argv):
    port, folder, mode = int(argv[1]), argv[2], argv[3]
    if mode not in MODES:
        sys.exit("unknown mode " + mode)
    options = {"starttls": None, "tls": None, "login": None, "delay": None}
    arity = {"delay": 1}
    rest = argv[4:]
    while rest:
        name = rest[0].lstrip("-")
        count = arity.get(name, 2)
        if name not in options or len(rest) < count + 1:
            sys.exit("bad option " + rest[0])
        options[name] = tuple(rest[1:count + 1])
        rest = rest[count + 1:]
    return port, folder, mode, options


def context(pair):
    if pair is None:
        return None
    made = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    made.load_cert_chain(pair[0], pair[1])
    return made


class Recorder:
    def __init__(self, folder, refuse, delay):
        self.folder = folder
        self.refuse = refuse
        self.delay = delay
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        if self.delay:
            await asyncio.sleep(self.delay)
        if self.refuse:
            return "554 5.7.1 Message refused by the test server"
        self.count += 1
        base = os.path.join(self.folder, "mail-%d" % self.count)
        with open(base + ".json.part", "w") as out:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "authenticated": bool(session.authenticated)}, out)
        with open(base + ".eml.part", "wb") as out:
            out.write(envelope.original_content)
        # The test sees a message only once it is whole.
        os.rename(base + ".json.part", base + ".json")
        os.rename(base + ".eml.part", base + ".eml")
        return "250 2.0.0 Stored"


def authenticator(login):
    def check(server, session, envelope, mechanism, auth_data):
        from aiosmtpd.smtp import AuthResult, LoginPassword
        good = (isinstance(auth_data, LoginPassword)
                and auth_data.login.decode() == login[0]
                and auth_data.password.decode() == login[1])
        return AuthResult(success=good, handled=False)
    return check


async def misbehave(mode, port):
    async def on_connect(reader, writer):
        if mode == "drop":
            writer.write(b"220 localhost test server\r\n")
            await writer.drain()
            await reader.readline()
            writer.close()
            return
        await asyncio.sleep(3600)  # silent

    server = await asyncio.start_server(on_connect, "127.0.0.1", port)
    async with server:
        await server.serve_forever()


async def serve(port, folder, mode, options):
    from aiosmtpd.smtp import SMTP
    delay = float(options["delay"][0]) if options["delay"] else 0
    recorder = Recorder(folder, mode == "refuse", delay)
    starttls = context(options["starttls"])
    tls = context(options["tls"])
    login = options["login"]

    def factory():
        kwargs = {"hostname": "localhost", "decode_data": False}
        if starttls is not None:
            kwargs.update(tls_context=starttls, require_starttls=True)
        if login is not None:
            kwargs.update(authenticator=authenticator(login), auth_required=True,
                          auth_require_tls=True)
        if tls is not None and login is not None:
            kwargs.update(auth_require_tls=False)  # the whole connection is TLS
        return SMTP(recorder, **kwargs)

    loop = asyncio.get_running_loop()
    server = await loop.create_server(factory, "127.0.0.1", port, ssl=tls)
    async with server:
        await server.serve_forever()


def main():
    port, folder, mode, options = parse(sys.argv)
    if mode in ("drop", "silent"):
        asyncio.run(misbehave(mode, port))
    else:
        asyncio.run(serve(port, folder, mode, options))


if __name__ == "__main__":
    main()
