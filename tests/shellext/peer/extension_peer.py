#!/usr/bin/env python3
"""A stand-in for the file manager's extension: listens on the client's socket, speaks the
channel's framing and messages, runs the steps a test writes to its standard input (one JSON
object per line) and prints every event as one JSON line on its standard output.

It shares no code with the client: the framing is written out here from the protocol, and the
message classes come from protoc --python_out run on the same message.proto.

Usage: extension_peer.py --socket PATH --classes DIR
"""

import argparse
import json
import os
import selectors
import socket
import struct
import sys
import time

MAGIC = 0xF5ACA7B12FFB851D
VERSION = 1
HEADER = struct.Struct(">QiI")  # the length is read signed below


CURRENT_STEP = [0]


def emit(event, **fields):
    fields["event"] = event
    if event == "error":
        fields["seq"] = CURRENT_STEP[0]
    sys.stdout.write(json.dumps(fields, sort_keys=True) + "\n")
    sys.stdout.flush()


def varint(n):
    n &= (1 << 64) - 1
    out = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            out.append(b | 0x80)
        else:
            out.append(b)
            return bytes(out)


def encode_fields(fields):
    """[[number, "varint", value] | [number, "bytes", hex] | [number, "text", str] |
    [number, "msg", fields]] in the protocol buffers wire format, in the order given."""
    out = bytearray()
    for number, kind, value in fields:
        if kind == "varint":
            out += varint(number << 3 | 0) + varint(int(value))
        else:
            if kind == "bytes":
                data = bytes.fromhex(value)
            elif kind == "text":
                data = value.encode("utf-8")
            elif kind == "msg":
                data = encode_fields(value)
            else:
                raise ValueError("unknown field kind " + kind)
            out += varint(number << 3 | 2) + varint(len(data)) + data
    return bytes(out)


def frame(payload, magic=MAGIC, version=VERSION, length=None):
    if length is None:
        length = len(payload)
    return struct.pack(">Qii", magic & ((1 << 64) - 1), version, length) + payload


class Peer:
    def __init__(self, path, classes):
        sys.path.insert(0, classes)
        import message_pb2  # noqa: E402  (made by the build from message.proto)
        from google.protobuf import json_format

        self.pb = message_pb2
        self.json_format = json_format
        self.path = path
        self.sel = selectors.DefaultSelector()
        self.conn = None
        self.reading = True
        self.buffer = b""
        self.expected = -1
        self.stdin_buffer = b""
        self.running = True
        self.server = None

    def listen(self):
        os.set_blocking(sys.stdin.fileno(), False)
        self.sel.register(sys.stdin.fileno(), selectors.EVENT_READ, "stdin")
        self.bind()

    def bind(self):
        if os.path.exists(self.path):
            os.unlink(self.path)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(self.path)
        self.server.listen(8)
        self.server.setblocking(False)
        self.sel.register(self.server, selectors.EVENT_READ, "accept")
        emit("listening", path=self.path, pid=os.getpid())

    def unbind(self):
        if self.server is None:
            return
        self.sel.unregister(self.server)
        self.server.close()
        self.server = None
        if os.path.exists(self.path):
            os.unlink(self.path)

    # ---- the connection

    def accept(self):
        conn, _ = self.server.accept()
        if self.conn is not None:
            self.drop("replaced")
        self.conn = conn
        self.conn.setblocking(False)
        self.buffer = b""
        self.expected = -1
        if self.reading:
            self.sel.register(self.conn, selectors.EVENT_READ, "conn")
        emit("connected")

    def drop(self, why):
        if self.conn is None:
            return
        try:
            self.sel.unregister(self.conn)
        except (KeyError, ValueError):
            pass
        self.conn.close()
        self.conn = None
        emit("disconnected", why=why)

    def receive(self):
        try:
            data = self.conn.recv(65536)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        if not data:
            self.drop("closed by client")
            return
        self.buffer += data
        while True:
            if self.expected < 0:
                if len(self.buffer) < 16:
                    return
                magic, version, length = struct.unpack(">Qii", self.buffer[:16])
                if magic != MAGIC or version != VERSION or length < 0:
                    emit("bad_header", magic=magic, version=version, length=length)
                    self.buffer = b""
                    return
                self.buffer = self.buffer[16:]
                self.expected = length
            if len(self.buffer) < self.expected:
                return
            payload, self.buffer = self.buffer[: self.expected], self.buffer[self.expected:]
            self.expected = -1
            self.deliver(payload)

    def deliver(self, payload):
        msg = self.pb.Message()
        try:
            msg.ParseFromString(payload)
        except Exception as e:  # a frame the client should never send
            emit("bad_frame", error=str(e), hex=payload.hex())
            return
        emit("frame", length=len(payload),
             message=self.json_format.MessageToDict(msg, preserving_proto_field_name=True))

    def write(self, data, split=0):
        if self.conn is None:
            emit("error", what="not connected")
            return False
        self.conn.setblocking(True)
        self.conn.settimeout(10)
        try:
            if split and split > 0:
                for i in range(0, len(data), split):
                    self.conn.sendall(data[i:i + split])
                    time.sleep(0.003)
            else:
                self.conn.sendall(data)
        except OSError as e:
            emit("error", what="write failed: %s" % e)
            return False
        finally:
            if self.conn is not None:
                self.conn.setblocking(False)
        return True

    # ---- the test's steps

    def payload_of(self, step):
        if "message" in step:
            msg = self.json_format.ParseDict(step["message"], self.pb.Message())
            return msg.SerializePartialToString() if step.get("partial") else msg.SerializeToString()
        if "fields" in step:
            return encode_fields(step["fields"])
        return bytes.fromhex(step.get("hex", ""))

    def run(self, step):
        op = step.get("op")
        CURRENT_STEP[0] = step.get("seq", 0)
        if op == "send":
            count = int(step.get("count", 1))
            if step.get("vary"):
                # One message per count, with "{n}" in its texts replaced by its number.
                text = json.dumps(step["message"])
                data = b"".join(frame(self.payload_of({"message": json.loads(text.replace("{n}", str(n)))}))
                                for n in range(count))
            else:
                payload = self.payload_of(step)
                data = frame(payload, step.get("magic", MAGIC), step.get("version", VERSION), step.get("length"))
                if step.get("cut"):
                    data = data[: step["cut"]]
                data = data * count
            self.write(data, int(step.get("split", 0)))
            if step.get("close"):
                self.drop("closed by peer")
        elif op == "raw":
            self.write(bytes.fromhex(step["hex"]), int(step.get("split", 0)))
        elif op == "pause_reading":
            if self.reading and self.conn is not None:
                self.sel.unregister(self.conn)
            self.reading = False
        elif op == "resume_reading":
            if not self.reading and self.conn is not None:
                self.sel.register(self.conn, selectors.EVENT_READ, "conn")
            self.reading = True
        elif op == "close":
            self.drop("closed by peer")
        elif op == "unlisten":
            self.drop("closed by peer")
            self.unbind()
        elif op == "listen":
            if self.server is None:
                self.bind()
        elif op == "quit":
            self.running = False
        else:
            emit("error", what="unknown op %s" % op)
        emit("done", op=op, seq=step.get("seq", 0))

    def commands(self):
        try:
            data = os.read(sys.stdin.fileno(), 65536)
        except BlockingIOError:
            return
        if not data:
            self.running = False
            return
        self.stdin_buffer += data
        while b"\n" in self.stdin_buffer:
            line, self.stdin_buffer = self.stdin_buffer.split(b"\n", 1)
            if line.strip():
                try:
                    self.run(json.loads(line))
                except Exception as e:
                    emit("error", what="step failed: %s" % e)
                    emit("done", op="failed", seq=0)

    def loop(self):
        while self.running:
            for key, _ in self.sel.select(timeout=0.5):
                if key.data == "accept":
                    self.accept()
                elif key.data == "stdin":
                    self.commands()
                elif key.data == "conn" and self.conn is not None:
                    self.receive()
        self.drop("peer ends")
        self.unbind()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--socket", required=True)
    parser.add_argument("--classes", required=True)
    args = parser.parse_args()
    peer = Peer(args.socket, args.classes)
    peer.listen()
    peer.loop()


if __name__ == "__main__":
    main()
