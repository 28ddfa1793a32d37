"""A pointer that a Wayland client adds to a compositor's seat, as a mouse
plugged in would (wlroots' virtual-pointer protocol,
zwlr_virtual_pointer_manager_v1, which sway offers), spoken over the
compositor's socket without a library: the wire format is a header of the
object, the size and the request, then 32-bit words and padded strings.
"""

import os
import socket
import struct

DISPLAY_ID = 1  # wl_display, always object 1
MANAGER = "zwlr_virtual_pointer_manager_v1"
BTN_LEFT = 0x110  # linux/input-event-codes.h


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualPointer:
    def __init__(self, runtime, name):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(os.path.join(runtime, name))
        self.next_id = 2
        self.buffer = b""
        registry = self._new()
        self._send(DISPLAY_ID, 1, struct.pack("<I", registry))  # get_registry
        globals_ = self._roundtrip(registry)
        if MANAGER not in globals_:
            raise OSError(f"the compositor offers no {MANAGER}")
        number, version = globals_[MANAGER]
        self.manager = self._new()
        # bind(name, interface, version, new id)
        self._send(registry, 0, struct.pack("<I", number) + _string(MANAGER)
                   + struct.pack("<II", min(version, 1), self.manager))
        self.pointer = None

    def _new(self):
        self.next_id += 1
        return self.next_id - 1

    def _send(self, target, opcode, body):
        self.sock.sendall(struct.pack("<II", target, (8 + len(body)) << 16 | opcode) + body)

    def _events(self):
        while True:
            if len(self.buffer) >= 8:
                target, word = struct.unpack_from("<II", self.buffer)
                size = word >> 16
                if len(self.buffer) >= size:
                    body = self.buffer[8:size]
                    self.buffer = self.buffer[size:]
                    yield target, word & 0xFFFF, body
                    continue
            data = self.sock.recv(65536)
            if not data:
                raise OSError("the compositor closed the connection")
            self.buffer += data

    def _roundtrip(self, registry=None):
        """Waits for the compositor to have handled every request so far;
        returns the globals the registry announced meanwhile."""
        callback = self._new()
        self._send(DISPLAY_ID, 0, struct.pack("<I", callback))  # sync
        found = {}
        for target, opcode, body in self._events():
            if target == registry and opcode == 0:  # global(name, interface, version)
                number, length = struct.unpack_from("<II", body)
                interface = body[8:8 + length - 1].decode()
                version, = struct.unpack_from("<I", body, 8 + length + (-length % 4))
                found[interface] = (number, version)
            elif target == DISPLAY_ID and opcode == 0:  # error
                raise OSError(f"the compositor refused a request: {body!r}")
            elif target == callback and opcode == 0:  # done
                return found

    def plug(self):
        """Adds the pointer to the seat, moves it to the middle of the screen
        (over a centred window) and about there, and turns its wheel once, as
        a hand on a new mouse would."""
        self.pointer = self._new()
        # create_virtual_pointer(seat: none, new id): the compositor's seat
        self._send(self.manager, 0, struct.pack("<II", 0, self.pointer))
        # Each event is its requests and a frame().
        # motion_absolute(time, x, y, x extent, y extent)
        self._send(self.pointer, 1, struct.pack("<IIIII", 1, 500, 500, 1000, 1000))
        self._send(self.pointer, 4, b"")
        for step in range(4):
            # motion(time, dx, dy as 24.8 fixed)
            dx = 8 if step % 2 else -8
            self._send(self.pointer, 0, struct.pack("<Iii", 2 + step, dx << 8, 4 << 8))
            self._send(self.pointer, 4, b"")
        # axis_source(wheel), axis(time, vertical, 10 as 24.8 fixed)
        self._send(self.pointer, 5, struct.pack("<I", 0))
        self._send(self.pointer, 3, struct.pack("<IIi", 10, 0, 10 << 8))
        self._send(self.pointer, 4, b"")
        self._roundtrip()

    def click_at(self, x, y, width, height):
        """A left click at x, y of a screen of width by height pixels."""
        # motion_absolute(time, x, y, x extent, y extent), then
        # button(time, BTN_LEFT, pressed), button(..., released)
        self._send(self.pointer, 1, struct.pack("<IIIII", 20, x, y, width, height))
        self._send(self.pointer, 4, b"")
        for moment, state in ((21, 1), (22, 0)):
            self._send(self.pointer, 2, struct.pack("<III", moment, BTN_LEFT, state))
            self._send(self.pointer, 4, b"")
        self._roundtrip()

    def unplug(self):
        self._send(self.pointer, 8, b"")  # destroy
        self.pointer = None
        self._roundtrip()

    def close(self):
        self.sock.close()
