#!/usr/bin/python3
"""Figures of the desktop game on a virtual X display of its own (Xvfb), side by side with the
smallest SDL program that shows a picture (bench/minimal/minimal_sdl.cpp), each the median of
five rounds:

- the time from exec to the first frame on the screen: the X server's own pixels are polled at
  the middle of the board until the felt shows there (the program itself is not asked, so it runs
  exactly as shipped);
- the CPU that the program and the X server use together while it rests on its first screen:
  every thread's time on a processor (/proc/*/task/*/schedstat) over windows of four seconds, as
  percent of one core; beside it the X server alone before any program runs;
- the time from SIGTERM to the game's end while speech is on and the speech service takes the
  connection and never answers (the game's speech thread waits in it).

  /usr/bin/python3 bench/desktop_figures.py [path/to/korvalo [path/to/minimal_sdl]]
  (defaults: build/korvalo and build/bench/minimal_sdl)

The machine's load skews both figures: look at `uptime` first. Needs Xvfb and libX11 only.
"""
import ctypes
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'korvalo'))
MINIMAL = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else
                          os.path.join(ROOT, 'build', 'bench', 'minimal_sdl'))
SCREEN = (1024, 768)
ROUNDS = 5
REST_SECONDS = 4

x11 = ctypes.CDLL('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


def start_x_server():
    """Xvfb on a free display number, which it writes to the pipe once it accepts clients."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ['Xvfb', '-displayfd', str(write_end), '-screen', '0', f'{SCREEN[0]}x{SCREEN[1]}x24',
         '-nolisten', 'tcp'], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        sys.exit('desktop_figures: Xvfb did not start')
    return server, ':' + number


class Probe:
    """One client of the X server that looks at a few of the screen's pixels."""

    def __init__(self, display):
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            sys.exit('desktop_figures: cannot open ' + display)
        self.root = x11.XDefaultRootWindow(self.display)
        # The window opens centred; the felt of the square at screen point (108, 164), which
        # shows nothing at the start, is this far from the middle at each whole scale.
        cx, cy = SCREEN[0] // 2, SCREEN[1] // 2
        self.points = [(cx - 12 * s + s // 2, cy + 4 * s + s // 2) for s in (1, 2, 3)]

    def pixel(self, x, y):
        image = x11.XGetImage(self.display, self.root, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        value = x11.XGetPixel(image, 0, 0)
        x11.XDestroyImage(image)
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF

    def board_shown(self):
        for x, y in self.points:
            r, g, b = self.pixel(x, y)
            if g > r + 30 and g > b + 10:
                return True
        return False

    def close(self):
        x11.XCloseDisplay(self.display)


def launch(display, program=GAME, args=(), more_env=None):
    state = tempfile.mkdtemp(prefix='korvalo-state-')
    env = dict(os.environ, DISPLAY=display, XDG_STATE_HOME=state, XDG_CONFIG_HOME=state)
    for name in ('KORVALO_SCALE', 'SDL_VIDEODRIVER', 'WAYLAND_DISPLAY'):
        env.pop(name, None)
    env.update(more_env or {})
    started = time.monotonic()
    game = subprocess.Popen([program, *args], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    return game, started, state


def mute_speech_service(path):
    """A speech service that takes every connection and never reads a word of it."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)
    held = []

    def serve():
        while True:
            held.append(server.accept()[0])

    threading.Thread(target=serve, daemon=True).start()
    return server


def stop(game, state):
    game.send_signal(signal.SIGTERM)
    try:
        game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
    shutil.rmtree(state, ignore_errors=True)


def wait_for_board(probe, game, limit=20.0):
    """Seconds from the given start until the board shows (polled every half millisecond)."""
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if probe.board_shown():
            return time.monotonic()
        if game.poll() is not None:
            sys.exit('desktop_figures: the game ended: ' + game.stderr.read().decode())
        time.sleep(0.0005)
    sys.exit('desktop_figures: no board within %.0f s' % limit)


def cpu_ns(pid):
    """Nanoseconds on a processor of every thread of the process, ended threads' included as the
    kernel keeps them in the process's own line."""
    total = 0
    for task in os.listdir(f'/proc/{pid}/task'):
        try:
            with open(f'/proc/{pid}/task/{task}/schedstat') as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def resting_cpu(pids):
    """Percent of one core that the processes use together, per window of REST_SECONDS."""
    shares = []
    for _ in range(ROUNDS):
        before = (sum(cpu_ns(pid) for pid in pids), time.monotonic())
        time.sleep(REST_SECONDS)
        after = (sum(cpu_ns(pid) for pid in pids), time.monotonic())
        shares.append((after[0] - before[0]) / 1e9 / (after[1] - before[1]) * 100)
    return shares


def show(label, values, unit):
    print('%s: median %.3f%s (%s)' % (label, statistics.median(values), unit,
                                      ' '.join('%.3f' % v for v in values)))


def main():
    for program in (GAME, MINIMAL):
        if not os.access(program, os.X_OK):
            sys.exit('desktop_figures: no program at ' + program)
    print('load:', open('/proc/loadavg').read().strip())
    server, display = start_x_server()
    probe = Probe(display)
    try:
        time.sleep(1)
        show('CPU of the X server alone, % of a core', resting_cpu([server.pid]), ' %')
        for label, program in (('the game', GAME), ('the smallest SDL program', MINIMAL)):
            times = []
            for _ in range(ROUNDS):
                game, started, state = launch(display, program)
                shown = wait_for_board(probe, game)
                times.append((shown - started) * 1000)
                stop(game, state)
                # The next start sees the root window again, not the last one's picture.
                while probe.board_shown():
                    time.sleep(0.01)
            show('exec to first frame shown, ' + label + ', ms', times, ' ms')
            game, started, state = launch(display, program)
            wait_for_board(probe, game)
            time.sleep(2)  # past the start-up
            show('CPU at rest with the X server, ' + label + ', % of a core',
                 resting_cpu([game.pid, server.pid]), ' %')
            show('  of it the program alone', resting_cpu([game.pid]), ' %')
            stop(game, state)

        folder = tempfile.mkdtemp(prefix='korvalo-speech-')
        mute = mute_speech_service(os.path.join(folder, 'socket'))
        ends = []
        for _ in range(ROUNDS):
            game, started, state = launch(
                display, GAME, ['--speak'],
                {'SPEECHD_ADDRESS': 'unix_socket:' + folder + '/socket'})
            wait_for_board(probe, game)
            time.sleep(1)  # the first words have gone to the service, which never answers
            asked = time.monotonic()
            game.send_signal(signal.SIGTERM)
            game.wait(timeout=30)
            ends.append((time.monotonic() - asked) * 1000)
            shutil.rmtree(state, ignore_errors=True)
            while probe.board_shown():
                time.sleep(0.01)
        mute.close()
        shutil.rmtree(folder, ignore_errors=True)
        show('SIGTERM to the end, the speech service mute, ms', ends, ' ms')
    finally:
        probe.close()
        server.terminate()
        server.wait()
    print('load:', open('/proc/loadavg').read().strip())


if __name__ == '__main__':
    main()
