"""A tiny Standard MIDI File (format 1) writer.

Times are in ticks (PPQ ticks per quarter note). A Song holds one tempo and any
number of tracks; each track is a list of (tick, status bytes) events that are
sorted and delta-encoded when written.
"""

import struct

PPQ = 480


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel, program=None, volume=100, pan=64, reverb=40, chorus=0):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, bytes): order keeps note-offs before note-ons at one tick
        ch = channel & 0x0F
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | ch, program])))
        for controller, value in ((7, volume), (10, pan), (91, reverb), (93, chorus)):
            self.events.append((0, 0, bytes([0xB0 | ch, controller, value])))

    def note(self, tick, length, pitch, velocity):
        """One note; pitch and velocity are clamped to the MIDI range."""
        pitch = max(0, min(127, int(pitch)))
        velocity = max(1, min(127, int(velocity)))
        ch = self.channel & 0x0F
        self.events.append((int(tick), 2, bytes([0x90 | ch, pitch, velocity])))
        self.events.append((int(tick + max(1, length)), 1, bytes([0x80 | ch, pitch, 0])))

    def control(self, tick, controller, value):
        ch = self.channel & 0x0F
        self.events.append((int(tick), 0, bytes([0xB0 | ch, controller, max(0, min(127, value))])))

    def chunk(self, end_tick):
        body = bytearray()
        name = self.name.encode("ascii")
        body += _varlen(0) + bytes([0xFF, 0x03]) + _varlen(len(name)) + name
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            body += _varlen(tick - last) + data
            last = tick
        body += _varlen(max(0, end_tick - last)) + bytes([0xFF, 0x2F, 0x00])
        return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


class Song:
    def __init__(self, bpm, beats_per_bar=4):
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.tracks = []

    def track(self, *args, **kwargs):
        t = Track(*args, **kwargs)
        self.tracks.append(t)
        return t

    def write(self, path, end_tick):
        tempo = int(round(60_000_000 / self.bpm))
        meta = bytearray()
        meta += _varlen(0) + bytes([0xFF, 0x51, 0x03]) + tempo.to_bytes(3, "big")
        meta += _varlen(0) + bytes([0xFF, 0x58, 0x04, self.beats_per_bar, 2, 24, 8])
        meta += _varlen(end_tick) + bytes([0xFF, 0x2F, 0x00])
        chunks = [b"MTrk" + struct.pack(">I", len(meta)) + bytes(meta)]
        chunks += [t.chunk(end_tick) for t in self.tracks]
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
        with open(path, "wb") as f:
            f.write(header + b"".join(chunks))
