#!/usr/bin/python3
"""The SOAP service that the SOAP tests talk to, on loopback only.

Usage: soap_peer.py PORT   (0: any free port)

  /soap11, /soap12  a spyne service (document/literal) in SOAP 1.1 and 1.2:
                    echoString, addIntegers, failWith (a fault with actor and detail)
  /soap11?wsdl      its WSDL
  /attach           echoes a multipart/related request: the reply is multipart too,
                    its envelope pointing with href="cid:..." at the echoed part
  /big?mb=N         a multipart reply of N MB: envelope plus one N/2 MB part
  /bad?kind=K       a damaged reply: noboundary, deep, cyclic, encoding, illformed
Prints "ready PORT" once it listens; stops on SIGTERM.
"""
import email
import email.policy
import logging
import os
import signal
import sys
from wsgiref.simple_server import WSGIRequestHandler, make_server

from spyne import Application, Fault, Integer, ServiceBase, Unicode, rpc
from spyne.protocol.soap import Soap11, Soap12
from spyne.server.wsgi import WsgiApplication

NS = "urn:vidadi:test"


class Echo(ServiceBase):
    @rpc(Unicode, _returns=Unicode)
    def echoString(ctx, text):
        return text

    @rpc(Integer, Integer, _returns=Integer)
    def addIntegers(ctx, a, b):
        return a + b

    @rpc(Unicode, _returns=Unicode)
    def failWith(ctx, message):
        raise Fault(faultcode="Server.Refused", faultstring=message, faultactor="urn:vidadi:peer",
                    detail={"reason": "asked to fail"})


def soap_app(protocol):
    return WsgiApplication(Application([Echo], tns=NS, in_protocol=protocol(validator="lxml"),
                                       out_protocol=protocol()))


SOAP11 = soap_app(Soap11)
SOAP12 = soap_app(Soap12)
ENV = "http://schemas.xmlsoap.org/soap/envelope/"


def multipart(envelope, parts):
    boundary = "peer-boundary-7"
    body = b""
    for cid, data in [("root@peer", envelope)] + parts:
        body += (b"--" + boundary.encode() + b"\r\nContent-ID: <" + cid.encode() +
                 b">\r\nContent-Type: " + (b"text/xml" if cid == "root@peer" else
                                           b"application/octet-stream") + b"\r\n\r\n" +
                 data + b"\r\n")
    body += b"--" + boundary.encode() + b"--\r\n"
    kind = 'multipart/related; type="text/xml"; start="<root@peer>"; boundary="%s"' % boundary
    return kind, body


def reply_envelope(inner):
    return ('<?xml version="1.0"?><e:Envelope xmlns:e="%s"><e:Body>%s</e:Body></e:Envelope>'
            % (ENV, inner)).encode()


def attach_echo(environ, start):
    length = int(environ.get("CONTENT_LENGTH") or 0)
    raw = environ["wsgi.input"].read(length)
    head = "Content-Type: %s\r\n\r\n" % environ.get("CONTENT_TYPE", "")
    message = email.message_from_bytes(head.encode() + raw, policy=email.policy.HTTP)
    parts = []
    for part in message.iter_parts():
        cid = (part.get("Content-ID") or part.get("Content-Id") or "").strip("<>")
        if "xml" not in part.get_content_type():
            parts.append(("echo-" + cid, part.get_payload(decode=True)))
    refs = "".join('<part href="cid:%s"/>' % cid for cid, _ in parts)
    kind, body = multipart(reply_envelope("<echoed>%s</echoed>" % refs), parts)
    start("200 OK", [("Content-Type", kind), ("Content-Length", str(len(body)))])
    return [body]


def big(environ, start):
    mb = int((environ.get("QUERY_STRING") or "mb=10").split("=")[1])
    half = mb * 1024 * 1024 // 2
    blob = bytes((i * 7) & 0xFF for i in range(256)) * (half // 256)
    import base64
    inline = base64.b64encode(blob[: half * 3 // 4]).decode()
    kind, body = multipart(reply_envelope('<r><data>%s</data><att href="cid:blob"/></r>' % inline),
                           [("blob", blob)])
    start("200 OK", [("Content-Type", kind), ("Content-Length", str(len(body)))])
    return [body]


def bad(environ, start):
    kind = (environ.get("QUERY_STRING") or "kind=").split("=")[1]
    content = "text/xml"
    if kind == "noboundary":
        content = 'multipart/related; type="text/xml"'
        body = b"--x\r\nContent-ID: <a>\r\n\r\n<a/>\r\n--x--\r\n"
    elif kind == "deep":
        body = reply_envelope("<d>" * 100000 + "</d>" * 100000)
    elif kind == "cyclic":
        body = reply_envelope('<r href="#a"/><x id="a" xmlns:enc="http://schemas.xmlsoap.org/'
                              'soap/encoding/" enc:root="0"><y href="#b"/></x><z id="b" '
                              'xmlns:enc="http://schemas.xmlsoap.org/soap/encoding/" '
                              'enc:root="0"><w href="#a"/></z>')
    elif kind == "encoding":
        body = b'<?xml version="1.0" encoding="x-vidadi-unknown"?><e:Envelope/>'
    else:
        body = reply_envelope("<r><open>")[:-30]
    start("200 OK", [("Content-Type", content), ("Content-Length", str(len(body)))])
    return [body]


def app(environ, start):
    path = environ.get("PATH_INFO", "")
    if path.startswith("/soap11"):
        return SOAP11(environ, start)
    if path.startswith("/soap12"):
        return SOAP12(environ, start)
    if path == "/attach":
        return attach_echo(environ, start)
    if path == "/big":
        return big(environ, start)
    if path == "/bad":
        return bad(environ, start)
    start("404 Not Found", [("Content-Type", "text/plain")])
    return [b"no such service"]


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def main():
    logging.getLogger("spyne").setLevel(logging.CRITICAL)  # the faults asked for are no news
    port = int(sys.argv[1])
    server = make_server("127.0.0.1", port, app, handler_class=QuietHandler)
    signal.signal(signal.SIGTERM, lambda *a: os._exit(0))
    print("ready %d" % server.server_port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
