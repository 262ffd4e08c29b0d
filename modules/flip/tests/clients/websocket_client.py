"""A WebSocket client of a document server: subprotocol "binary", greets with
the bytes it is given, waits for its session, pushes a transaction, expects
its acknowledgement and closes. Exit code 0 when all went as expected."""

import asyncio
import struct
import sys

import websockets


def packet(payload):
    return struct.pack(">Q", len(payload)) + payload


async def main(port, greet, tx, tx_id):
    async with websockets.connect(f"ws://127.0.0.1:{port}/", subprotocols=["binary"]) as ws:
        if ws.subprotocol != "binary":
            return 3
        buffer = b""

        async def next_payload():
            nonlocal buffer
            while True:
                if len(buffer) >= 8:
                    (length,) = struct.unpack(">Q", buffer[:8])
                    if len(buffer) >= 8 + length:
                        payload, buffer = buffer[8:8 + length], buffer[8 + length:]
                        if length:
                            return payload
                        continue
                buffer += await asyncio.wait_for(ws.recv(), 10)

        await ws.send(packet(greet))
        if (await next_payload())[:4] != b"sess":
            return 4
        await ws.send(packet(tx))
        answer = await next_payload()
        if answer != b"txak" + tx_id:
            return 5
        await ws.close()
        await asyncio.wait_for(ws.wait_closed(), 10)
    return 0


if __name__ == "__main__":
    port, greet, tx, tx_id = sys.argv[1:5]
    sys.exit(asyncio.run(main(int(port), bytes.fromhex(greet), bytes.fromhex(tx), bytes.fromhex(tx_id))))
