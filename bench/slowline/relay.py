#!/usr/bin/python3
"""A slow line on loopback: a TCP relay that limits each direction to a fixed rate and adds a fixed
one-way delay, like a subscriber's link to a news provider.

    relay.py --upstream HOST:PORT [--listen PORT] [--rate-mbit 20] [--delay-ms 20] [--max-seconds 900]

Prints "listening on PORT" once it accepts connections, then relays every connection to the upstream
server until either side closes. Each direction is modelled as a link: a chunk leaves when the link
has finished sending the chunks before it (size / rate) and arrives `delay` later. At most about a
second of line time is queued per direction, so a fast sender is held back by TCP as on a real link.
The relay exits after --max-seconds whatever happens, so a benchmark can never leave it behind.
Not a test; a tool of the benchmarks.
"""

import argparse
import os
import queue
import socket
import sys
import threading
import time

CHUNK = 16 * 1024


class Direction:
    """One way of one connection: a reader that stamps each chunk with its arrival time at the far
    end, and a writer that hands it over at that time."""

    def __init__(self, source, sink, rate_bytes, delay, name):
        self.source, self.sink = source, sink
        self.rate_bytes, self.delay = rate_bytes, delay
        self.name = name
        depth = max(4, int(rate_bytes / CHUNK))  # about one second of line time
        self.chunks = queue.Queue(maxsize=depth)
        self.link_free = 0.0
        self.bytes = 0

    def start(self):
        threads = [threading.Thread(target=self._read, daemon=True), threading.Thread(target=self._write, daemon=True)]
        for t in threads:
            t.start()
        return threads

    def _read(self):
        try:
            while True:
                data = self.source.recv(CHUNK)
                if not data:
                    break
                now = time.monotonic()
                self.link_free = max(self.link_free, now) + len(data) / self.rate_bytes
                self.chunks.put((self.link_free + self.delay, data))
        except OSError:
            pass
        self.chunks.put((None, None))

    def _write(self):
        try:
            while True:
                due, data = self.chunks.get()
                if data is None:
                    break
                wait = due - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                self.sink.sendall(data)
                self.bytes += len(data)
            self.sink.shutdown(socket.SHUT_WR)
        except OSError:
            # The far side is gone: stop reading this side too.
            try:
                self.source.shutdown(socket.SHUT_RD)
            except OSError:
                pass


def relay_connection(client, upstream, rate_bytes, delay):
    try:
        server = socket.create_connection(upstream, timeout=10)
        server.settimeout(None)
    except OSError as error:
        print(f"relay: cannot reach {upstream[0]}:{upstream[1]}: {error}", file=sys.stderr, flush=True)
        client.close()
        return
    for s in (client, server):
        s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    down = Direction(server, client, rate_bytes, delay, "down")
    up = Direction(client, server, rate_bytes, delay, "up")
    threads = down.start() + up.start()
    for t in threads:
        t.join()
    client.close()
    server.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--upstream", required=True, help="HOST:PORT of the news server")
    parser.add_argument("--listen", type=int, default=0, help="port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--rate-mbit", type=float, default=20.0)
    parser.add_argument("--delay-ms", type=float, default=20.0)
    parser.add_argument("--max-seconds", type=float, default=900.0)
    args = parser.parse_args()
    host, _, port = args.upstream.rpartition(":")
    upstream = (host or "127.0.0.1", int(port))
    rate_bytes = args.rate_mbit * 1e6 / 8
    delay = args.delay_ms / 1000.0

    # Hard stop: whatever hangs, the relay is gone after max-seconds.
    stopper = threading.Timer(args.max_seconds, lambda: os._exit(3))
    stopper.daemon = True
    stopper.start()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.listen))
    listener.listen(8)
    print(f"listening on {listener.getsockname()[1]}", flush=True)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=relay_connection, args=(client, upstream, rate_bytes, delay), daemon=True).start()


if __name__ == "__main__":
    main()
