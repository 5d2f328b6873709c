#!/usr/bin/python3
"""The group list download on a slow line, side by side: the same LIST through a throttling relay
(relay.py: 20 Mbit/s, 20 ms each way by default) read by a raw socket without and with COMPRESS
DEFLATE, and by python3 nntplib; optionally by the program itself (bench_download --server) with the
compression preference off and on.

    slowline.py [--build BUILD_DIR] [--groups N] [--runs R] [--rate-mbit 20] [--delay-ms 20]
                [--upstream HOST:PORT | --inn] [--ours] [--descriptions] [--precompressed]
                [--max-seconds 1800]

The news server is, by default, listserver.py serving the million-group list that
bench_download --write-active generates (it offers COMPRESS DEFLATE). --upstream uses a running
server instead; --inn starts a throw-away INN on that list with tests/integration/inn-server.sh (as
bench/download/inn-million.sh does; root and inn2 needed; the first start takes minutes) on ports
QUORVANE_BENCH_INN_PORT (default 15319), +1 and +444.

--ours runs bench_download --only-ours twice: through the relay (the slow line) and straight to the
news server (loopback), each with the preference off and on, and adds its rows to the table with
the ratio compressed/uncompressed for both (goals: <= 0.45 on the slow line, <= 1.10 on loopback).

--precompressed makes listserver.py send the LIST reply from a copy compressed once at start-up
(see there), so the loopback figures show the client's own cost rather than the server's compressor.

--descriptions also fetches the group descriptions (LIST NEWSGROUPS, served by listserver.py with
a made-up description per group) after LIST, in extra rows of the raw socket and nntplib readers:
timed from "list" sent to the end of the descriptions.
With --ours as well, ours runs a second time with its preference "Download group descriptions" on
(bench_download --descriptions), timed to the end of both files.

Printed: the LIST reply's size and its raw deflate size (the compression ratio), then for each
reader the median seconds from "list" sent to the "." line read and the bytes that crossed the
line, beside the time the line itself needs for those bytes. Every wait has a time limit and the
whole run stops after --max-seconds. Not a test; it prints figures.
"""

import argparse
import os
import pathlib
import re
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.dont_write_bytecode = True  # importing the server's module leaves nothing in the source tree
import listserver  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
SOURCE_ROOT = HERE.parent.parent
TIMEOUT = 600  # seconds any one download may take


class LineReader:
    """The reply side of a raw NNTP connection, plain or inflating (RFC 8054)."""

    def __init__(self, host, port):
        self.sock = socket.create_connection((host, port), timeout=30)
        self.sock.settimeout(TIMEOUT)
        self.inflater = None
        self.buffer = b""
        self.wire_bytes = 0

    def _receive(self):
        data = self.sock.recv(256 * 1024)
        if not data:
            raise ConnectionError("the server closed the connection")
        self.wire_bytes += len(data)
        return self.inflater.decompress(data) if self.inflater else data

    def line(self):
        while b"\r\n" not in self.buffer:
            self.buffer += self._receive()
        line, _, self.buffer = self.buffer.partition(b"\r\n")
        return line

    def command(self, text):
        data = text.encode() + b"\r\n"
        if self.inflater:
            data = self.deflater.compress(data) + self.deflater.flush(zlib.Z_SYNC_FLUSH)
        self.sock.sendall(data)
        return self.line()

    def start_compression(self):
        # The server compresses from the byte after the 206 line: what is buffered is compressed.
        self.deflater = zlib.compressobj(6, zlib.DEFLATED, -15)
        self.inflater = zlib.decompressobj(-15)
        self.buffer = self.inflater.decompress(self.buffer)

    def read_to_end_of_list(self):
        """Reads to the "." line, keeping only a short tail; returns the plain bytes seen."""
        plain = len(self.buffer)
        tail = self.buffer[-5:]
        self.buffer = b""
        while not (b"\r\n" + tail).endswith(b"\r\n.\r\n"):
            data = self._receive()
            plain += len(data)
            tail = (tail + data)[-5:]
        return plain

    def close(self):
        try:
            self.sock.sendall(b"quit\r\n" if not self.inflater else self.deflater.compress(b"quit\r\n") +
                              self.deflater.flush(zlib.Z_SYNC_FLUSH))
        except OSError:
            pass
        self.sock.close()


def raw_download(host, port, compress, user=None, password=None, descriptions=False):
    """One LIST (and LIST NEWSGROUPS after it with @descriptions): seconds from "list" sent to the
    last "." line read, wire bytes, plain bytes."""
    reader = LineReader(host, port)
    try:
        if not reader.line().startswith(b"20"):
            raise RuntimeError("no greeting")
        if user:
            if not reader.command(f"authinfo user {user}").startswith(b"381") or \
               not reader.command(f"authinfo pass {password}").startswith(b"281"):
                raise RuntimeError("logon refused")
        if compress:
            answer = reader.command("COMPRESS DEFLATE")
            if not answer.startswith(b"206"):
                raise RuntimeError("COMPRESS DEFLATE refused: " + answer.decode("latin-1"))
            reader.start_compression()
        wire_before = reader.wire_bytes
        start = time.perf_counter()
        first = reader.command("list")
        if not first.startswith(b"215"):
            raise RuntimeError("LIST refused: " + first.decode("latin-1"))
        plain = reader.read_to_end_of_list() + len(first) + 2
        if descriptions:
            first = reader.command("LIST NEWSGROUPS")
            if not first.startswith(b"215"):
                raise RuntimeError("LIST NEWSGROUPS refused: " + first.decode("latin-1"))
            plain += reader.read_to_end_of_list() + len(first) + 2
        seconds = time.perf_counter() - start
        return seconds, reader.wire_bytes - wire_before, plain
    finally:
        reader.close()


def nntplib_download(host, port, runs, user=None, password=None, descriptions=False):
    """python3 nntplib list() (and descriptions("*") with @descriptions) in a child process (the
    module warns of its retirement); median."""
    script = r"""
import os, sys, time, warnings
warnings.simplefilter('ignore')
import nntplib
host, port = os.environ['BENCH_HOST'], int(os.environ['BENCH_PORT'])
user = os.environ.get('BENCH_USER') or None
password = os.environ.get('QUORVANE_BENCH_PASSWORD') if user else None
times = []
for _ in range(int(os.environ['BENCH_RUNS'])):
    s = nntplib.NNTP(host, port, user=user, password=password, readermode=False, usenetrc=False, timeout=600)
    t = time.perf_counter()
    resp, groups = s.list()
    if os.environ.get('BENCH_DESCRIPTIONS'):
        resp, described = s.descriptions('*')
    times.append(time.perf_counter() - t)
    s.quit()
times.sort()
print(times[len(times) // 2], len(groups))
"""
    env = dict(os.environ, BENCH_HOST=host, BENCH_PORT=str(port), BENCH_RUNS=str(runs), BENCH_USER=user or "",
               QUORVANE_BENCH_PASSWORD=password or "", BENCH_DESCRIPTIONS="1" if descriptions else "")
    done = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True, text=True,
                          timeout=TIMEOUT * runs + 60)
    if done.returncode != 0:
        return None, (done.stderr.strip().splitlines() or ["failed"])[-1]
    seconds, groups = done.stdout.split()
    return float(seconds), f"{groups} groups"


class Child:
    """A helper process that prints "listening on PORT" when ready; stopped on exit."""

    def __init__(self, args):
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, text=True, start_new_session=True)
        line = self.process.stdout.readline()
        if not line.startswith("listening on "):
            self.stop()
            raise RuntimeError(f"{args[1]} did not start")
        self.port = int(line.split()[2])

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


OURS_ROW = re.compile(r"^(ours[^:]*): cache written\s+(-?[0-9.]+)\s+(.*)$")


def ours_download(build, host, port, runs, user, descriptions=False):
    """bench_download --only-ours against HOST:PORT: {label: (seconds to the cache file, note)} for
    the preference off ("ours") and on ("ours, compression on"), each with ", with descriptions"
    when @descriptions, and its full output."""
    command = [str(build / "bench" / "bench_download"), "--server", f"{host}:{port}", "--only-ours",
               "--runs", str(runs)] + (["--user", user] if user else []) + (["--descriptions"] if descriptions else [])
    done = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT * 2 * runs + 120)
    rows = {}
    for line in done.stdout.splitlines():
        found = OURS_ROW.match(line)
        if found:
            rows[found.group(1)] = (float(found.group(2)), found.group(3).strip())
    return rows, " ".join(command), done.stdout


def line_seconds(wire_bytes, rate_bytes, delay):
    """What the line alone needs: the bytes at the line rate, plus the command's way up and the
    reply's first byte's way down."""
    return wire_bytes / rate_bytes + 2 * delay


def write_active(build, groups, path):
    bench = build / "bench" / "bench_download"
    if not os.access(bench, os.X_OK):
        sys.exit(f"build bench_download first (cmake --build {build} --target bench_download)")
    subprocess.run([str(bench), "--write-active", str(path), str(groups)], check=True, timeout=600)


def start_inn(work, active, cleanups):
    port = int(os.environ.get("QUORVANE_BENCH_INN_PORT", "15319"))
    root = work / "inn"
    env = dict(os.environ, QUORVANE_INN_PORT_ANON=str(port), QUORVANE_INN_PORT_AUTH=str(port + 1),
               QUORVANE_INN_PORT_TLS=str(port + 444), QUORVANE_INN_ACTIVE=str(active),
               QUORVANE_INN_START_SECONDS="900")
    server = SOURCE_ROOT / "tests" / "integration" / "inn-server.sh"
    os.chmod(work, 0o755)  # innd runs as user news
    # Stopped on every exit, a start that gave up included (innd may still be loading then).
    cleanups.append(lambda: subprocess.run([str(server), "stop", str(root)], env=env, timeout=300))
    started = time.monotonic()
    subprocess.run([str(server), "start", str(root)], env=env, check=True, timeout=1200)
    if (root / "unavailable").exists():
        sys.exit("INN is not available here: " + (root / "unavailable").read_text().strip())
    print(f"INN ready after {time.monotonic() - started:.0f} s on port {port}", flush=True)
    return port


def print_ratios(active, rate_bytes):
    """The LIST reply's raw deflate size at a fast and at the usual level, compressed in one go,
    and what each needs on the line."""
    reply = listserver.list_reply(active)
    print(f"the same reply compressed here in one stream ({len(reply) / 1e6:.1f} MB, "
          f"{len(reply) / rate_bytes:.1f} s on the line uncompressed):")
    for level in (1, 6):
        deflater = zlib.compressobj(level, zlib.DEFLATED, -15)
        start = time.perf_counter()
        size = len(deflater.compress(reply)) + len(deflater.flush(zlib.Z_SYNC_FLUSH))
        seconds = time.perf_counter() - start
        print(f"  level {level}: {size / 1e6:.1f} MB, ratio {len(reply) / size:.2f}, {size / rate_bytes:.1f} s on the "
              f"line; compressing took {seconds:.2f} s here")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=str(SOURCE_ROOT / "build"))
    parser.add_argument("--groups", type=int, default=1000000)
    parser.add_argument("--runs", type=int, default=1, help="downloads per reader on the slow line (median)")
    parser.add_argument("--rate-mbit", type=float, default=20.0)
    parser.add_argument("--delay-ms", type=float, default=20.0)
    parser.add_argument("--upstream", help="HOST:PORT of a running news server")
    parser.add_argument("--inn", action="store_true", help="start a throw-away INN on the generated list")
    parser.add_argument("--ours", action="store_true",
                        help="also run bench_download --server, through the relay and on loopback")
    parser.add_argument("--descriptions", action="store_true",
                        help="also time LIST NEWSGROUPS after LIST (raw socket and nntplib rows)")
    parser.add_argument("--server-level", type=int, default=6, help="zlib level of listserver.py's stream")
    parser.add_argument("--precompressed", action="store_true",
                        help="listserver.py sends the LIST reply compressed ahead of time")
    parser.add_argument("--max-seconds", type=float, default=1800)
    args = parser.parse_args()

    # Whatever hangs, the run ends: the children go with the process group's SIGTERM below.
    deadline = threading.Timer(args.max_seconds, lambda: os.kill(os.getpid(), signal.SIGTERM))
    deadline.daemon = True
    deadline.start()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped: --max-seconds reached"))

    build = pathlib.Path(args.build).resolve()
    user = os.environ.get("BENCH_USER") or None
    password = os.environ.get("QUORVANE_BENCH_PASSWORD") if user else None
    rate_bytes = args.rate_mbit * 1e6 / 8
    delay = args.delay_ms / 1000
    cleanups = []
    work = pathlib.Path(tempfile.mkdtemp(prefix="slowline.", dir=build / "bench"))
    cleanups.append(lambda: subprocess.run(["rm", "-rf", str(work)]))
    try:
        if args.upstream:
            host, _, port = args.upstream.rpartition(":")
            upstream = (host, int(port))
            source = f"the news server at {args.upstream}"
        else:
            active = work / "active"
            write_active(build, args.groups, active)
            if args.inn:
                port = start_inn(work, active, cleanups)
                upstream = ("127.0.0.1", port)
                source = f"INN with {args.groups} groups"
            else:
                server = Child([sys.executable, str(HERE / "listserver.py"), "--active", str(active), "--compress",
                                "--level", str(args.server_level), "--max-seconds", str(args.max_seconds)] +
                               (["--descriptions"] if args.descriptions else []) +
                               (["--precompressed"] if args.precompressed else []))
                cleanups.append(server.stop)
                upstream = ("127.0.0.1", server.port)
                source = f"listserver.py with {args.groups} groups"

        # The compression ratio of the reply itself, and the loopback figures for reference.
        loop_plain, wire, plain_bytes = raw_download(*upstream, compress=False, user=user, password=password)
        try:
            loop_compressed, loop_wire, _ = raw_download(*upstream, compress=True, user=user, password=password)
            compress_note = None
        except RuntimeError as error:
            loop_compressed, loop_wire, compress_note = None, None, str(error)

        relay = Child([sys.executable, str(HERE / "relay.py"), "--upstream", f"{upstream[0]}:{upstream[1]}",
                       "--rate-mbit", str(args.rate_mbit), "--delay-ms", str(args.delay_ms),
                       "--max-seconds", str(args.max_seconds)])
        cleanups.append(relay.stop)
        slow = ("127.0.0.1", relay.port)

        rows = []

        def timed(label, compress, descriptions=False):
            results = [raw_download(*slow, compress=compress, user=user, password=password,
                                    descriptions=descriptions) for _ in range(args.runs)]
            seconds = statistics.median(r[0] for r in results)
            rows.append((label, seconds, results[0][1], ""))
            return seconds

        print(f"LIST from {source}: {plain_bytes / 1e6:.1f} MB", flush=True)
        print(f"slow line: {args.rate_mbit:g} Mbit/s, {args.delay_ms:g} ms each way (relay.py on 127.0.0.1:"
              f"{relay.port}); median of {args.runs}", flush=True)
        uncompressed = timed("raw socket, uncompressed", False)
        compressed = timed("raw socket, COMPRESS DEFLATE", True) if compress_note is None else None
        py_seconds, py_note = nntplib_download(*slow, args.runs, user, password)
        rows.append(("python3 nntplib list()", py_seconds if py_seconds else -1, wire, py_note))
        if args.descriptions:
            timed("raw socket, uncompressed, with descriptions", False, True)
            if compress_note is None:
                timed("raw socket, COMPRESS DEFLATE, with descriptions", True, True)
            py_seconds, py_note = nntplib_download(*slow, args.runs, user, password, descriptions=True)
            rows.append(("python3 nntplib list() + descriptions()", py_seconds if py_seconds else -1, None, py_note))

        ours = {}
        if args.ours:
            for where, (host, port) in (("slow line", slow), ("loopback", upstream)):
                found, command, output = ours_download(build, host, port, args.runs, user)
                print(f"ours on the {where}: {command}", flush=True)
                if not found:
                    print(output)
                ours[where] = found
            if args.descriptions:
                found, command, output = ours_download(build, *slow, args.runs, user, descriptions=True)
                print(f"ours on the slow line with descriptions: {command}", flush=True)
                if not found:
                    print(output)
                ours["slow line"].update(found)
            for label, (seconds, note) in ours.get("slow line", {}).items():
                rows.append((label + ": cache written", seconds, None, note))

        header = 'reader, from "list" sent to the last "." line'
        print(f"\n{header:56} {'seconds':>9} {'on the line':>12} {'line alone':>11}")
        for label, seconds, wire_bytes, note in rows:
            if wire_bytes is None:
                print(f"{label:56} {seconds:9.2f} {'':>12} {'':>11}  {note}")
            else:
                print(f"{label:56} {seconds:9.2f} {wire_bytes / 1e6:9.1f} MB "
                      f"{line_seconds(wire_bytes, rate_bytes, delay):9.2f} s  {note}")

        print(f"\nraw deflate of the reply (the server's own stream): {plain_bytes / 1e6:.1f} MB -> "
              + (f"{loop_wire / 1e6:.1f} MB, ratio {plain_bytes / loop_wire:.2f}" if loop_wire else compress_note))
        if compressed:
            print(f"raw socket, compressed / uncompressed on the slow line: {compressed / uncompressed:.2f} "
                  "(goal <= 0.45)")
        for where, goal in (("slow line", "0.45"), ("loopback", "1.10")):
            found = ours.get(where, {})
            if "ours" in found and "ours, compression on" in found and found["ours"][0] > 0:
                print(f"ours, compressed / uncompressed on the {where}: "
                      f"{found['ours, compression on'][0] / found['ours'][0]:.2f} "
                      f"({found['ours, compression on'][0]:.3f} s / {found['ours'][0]:.3f} s; goal <= {goal})")
        print(f"loopback, no relay: raw uncompressed {loop_plain:.3f} s"
              + (f", raw COMPRESS DEFLATE {loop_compressed:.3f} s ({loop_compressed / loop_plain:.2f} x)"
                 if loop_compressed else ""))
        if not args.upstream:
            print_ratios(active, rate_bytes)
        sys.stdout.flush()
    finally:
        for cleanup in reversed(cleanups):
            cleanup()


if __name__ == "__main__":
    main()
