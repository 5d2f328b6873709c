#!/usr/bin/python3
"""A fast news server for the benchmarks that serves one group list and can speak COMPRESS DEFLATE.

    listserver.py --active FILE [--listen PORT] [--compress] [--level 6] [--precompressed]
                  [--descriptions] [--max-seconds 900]

FILE holds active-file lines ("name high low status", as bench_download --write-active writes them);
LIST answers with all of them, as fast as the socket takes them. With --descriptions, LIST NEWSGROUPS
(with no argument or "*") answers a made-up one-line description for every group, tab-separated
("name<TAB>description"), and CAPABILITIES lists "LIST ACTIVE NEWSGROUPS". With --compress, CAPABILITIES lists
"COMPRESS DEFLATE" and COMPRESS DEFLATE answers "206 Compression active": from the byte after that
line on, both directions are raw deflate (RFC 8054), every reply ends with a sync flush, and the list
is compressed while it is sent (in 1 MiB pieces), as a news server does. With --precompressed the
LIST reply that comes first after "206" is sent from a copy compressed once at start-up (the
deflate stream then goes on from a copy of the compressor's state), so a client on loopback is
measured without waiting for the server's compressor. Also answers CAPABILITIES,
MODE READER, DATE and QUIT; anything else gets "500". Prints "listening on PORT" once ready and exits
after --max-seconds. Not a test; a tool of the benchmarks.
"""

import argparse
import os
import socket
import socketserver
import threading
import time
import zlib

PIECE = 1024 * 1024


class Connection:
    """The byte stream of one client, plain or compressed both ways."""

    def __init__(self, sock, level):
        self.sock = sock
        self.level = level
        self.fresh = False  # compressing, and nothing compressed yet
        self.deflater = None
        self.inflater = None
        self.pending = b""

    def start_compression(self):
        self.deflater = zlib.compressobj(self.level, zlib.DEFLATED, -15)
        self.inflater = zlib.decompressobj(-15)
        self.fresh = True

    def send_precompressed(self, compressed, deflater_after):
        """Sends a reply compressed ahead of time as the first one of the stream."""
        for i in range(0, len(compressed), PIECE):
            self.sock.sendall(memoryview(compressed)[i : i + PIECE])
        self.deflater = deflater_after.copy()
        self.fresh = False

    def send_reply(self, pieces):
        """Sends the pieces of one reply; a compressed reply ends with a sync flush."""
        self.fresh = False
        for piece in pieces:
            if self.deflater:
                piece = self.deflater.compress(piece)
            if piece:
                self.sock.sendall(piece)
        if self.deflater:
            self.sock.sendall(self.deflater.flush(zlib.Z_SYNC_FLUSH))

    def read_line(self):
        """The next command line without its line end, or None when the client has gone."""
        while b"\n" not in self.pending:
            data = self.sock.recv(65536)
            if not data:
                return None
            if self.inflater:
                data = self.inflater.decompress(data)
            self.pending += data
        line, _, self.pending = self.pending.partition(b"\n")
        return line.rstrip(b"\r")


def precompress(reply, level):
    """The reply as the first one of a compressed stream, and the compressor's state after it."""
    deflater = zlib.compressobj(level, zlib.DEFLATED, -15)
    compressed = deflater.compress(reply) + deflater.flush(zlib.Z_SYNC_FLUSH)
    return compressed, deflater


def make_handler(reply, descriptions, offer_compress, level, precompressed=None):
    capabilities = [b"VERSION 2", b"READER", b"LIST ACTIVE NEWSGROUPS" if descriptions else b"LIST ACTIVE"]
    if offer_compress:
        capabilities.append(b"COMPRESS DEFLATE")
    capability_reply = b"101 Capability list:\r\n" + b"".join(c + b"\r\n" for c in capabilities) + b".\r\n"

    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            conn = Connection(self.request, level)
            conn.send_reply([b"200 bench list server ready (posting ok)\r\n"])
            while True:
                line = conn.read_line()
                if line is None:
                    return
                command = line.decode("latin-1").strip().upper()
                if command in ("LIST", "LIST ACTIVE") and precompressed and conn.fresh:
                    conn.send_precompressed(*precompressed)
                elif command in ("LIST", "LIST ACTIVE"):
                    conn.send_reply(memoryview(reply)[i : i + PIECE] for i in range(0, len(reply), PIECE))
                elif command in ("LIST NEWSGROUPS", "LIST NEWSGROUPS *") and descriptions:
                    conn.send_reply(
                        memoryview(descriptions)[i : i + PIECE] for i in range(0, len(descriptions), PIECE))
                elif command == "CAPABILITIES":
                    conn.send_reply([capability_reply])
                elif command == "MODE READER":
                    conn.send_reply([b"200 bench list server ready (posting ok)\r\n"])
                elif command == "DATE":
                    conn.send_reply([time.strftime("111 %Y%m%d%H%M%S\r\n", time.gmtime()).encode()])
                elif command == "COMPRESS DEFLATE" and offer_compress:
                    if conn.deflater:
                        conn.send_reply([b"502 Compression already active\r\n"])
                    else:
                        conn.send_reply([b"206 Compression active\r\n"])
                        conn.start_compression()
                elif command == "QUIT":
                    conn.send_reply([b"205 Bye!\r\n"])
                    return
                else:
                    conn.send_reply([b"500 What?\r\n"])

    return Handler


def list_reply(active_path):
    with open(active_path, "rb") as f:
        lines = f.read().replace(b"\r\n", b"\n").rstrip(b"\n")
    return b'215 Newsgroups in form "group high low status"\r\n' + lines.replace(b"\n", b"\r\n") + b"\r\n.\r\n"


TOPICS = [b"Discussion of", b"Announcements about", b"Questions and answers on", b"Binaries related to",
          b"Help with", b"News and views on", b"The culture of", b"Talk about"]


def descriptions_reply(active_path):
    """A LIST NEWSGROUPS reply with a made-up description for each group of the active file: words
    from the group's own name after one of a few openings, as real descriptions tend to be."""
    out = [b'215 Descriptions in form "group description"\r\n']
    with open(active_path, "rb") as f:
        for number, line in enumerate(f):
            name = line.split(maxsplit=1)[0] if line.strip() else b""
            if not name:
                continue
            words = name.replace(b"-", b".").split(b".")
            topic = b" ".join(words[1:] or words)
            out.append(name + b"\t" + TOPICS[number % len(TOPICS)] + b" " + topic + b".\r\n")
    out.append(b".\r\n")
    return b"".join(out)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--active", required=True)
    parser.add_argument("--listen", type=int, default=0)
    parser.add_argument("--compress", action="store_true", help="offer COMPRESS DEFLATE")
    parser.add_argument("--level", type=int, default=6, help="zlib level of the server's stream")
    parser.add_argument("--descriptions", action="store_true", help="answer LIST NEWSGROUPS")
    parser.add_argument("--precompressed", action="store_true",
                        help="compress the LIST reply once at start-up for the first reply after 206")
    parser.add_argument("--max-seconds", type=float, default=900.0)
    args = parser.parse_args()

    reply = list_reply(args.active)
    descriptions = descriptions_reply(args.active) if args.descriptions else None
    stopper = threading.Timer(args.max_seconds, lambda: os._exit(3))
    stopper.daemon = True
    stopper.start()
    with Server(("127.0.0.1", args.listen), make_handler(reply, descriptions, args.compress, args.level,
                                 precompress(reply, args.level) if args.precompressed else None)) as server:
        print(f"listening on {server.server_address[1]} ({len(reply)} bytes of LIST reply)", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
