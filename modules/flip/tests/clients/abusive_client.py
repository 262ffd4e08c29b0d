"""Peers that break the protocol on purpose: one announces a packet longer
than any the server takes, one sends seeded garbage, one sends a greeting
that never ends. Exit code 0 once the server closed all three."""

import random
import socket
import struct
import sys
import time


def connect(port):
    peer = socket.create_connection(("127.0.0.1", port), timeout=10)
    peer.setblocking(False)
    return peer


def main(port):
    generator = random.Random(4711)
    oversize = connect(port)
    oversize.sendall(struct.pack(">Q", 0xFFFFFFFFFFFFFFFF) + b"x" * 64)
    garbage = connect(port)
    endless = connect(port)
    endless.sendall(struct.pack(">Q", 60000) + b"helo")
    peers = [oversize, garbage, endless]
    open_peers = set(peers)
    deadline = time.monotonic() + 20
    while open_peers and time.monotonic() < deadline:
        for peer in list(open_peers):
            try:
                if peer is garbage:
                    peer.send(bytes(generator.getrandbits(8) for _ in range(512)))
                data = peer.recv(4096)
                if not data:
                    open_peers.discard(peer)
            except BlockingIOError:
                pass
            except (ConnectionResetError, BrokenPipeError):
                open_peers.discard(peer)
        time.sleep(0.01)
    return 0 if not open_peers else 1


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1])))
