#!/usr/bin/env python3
"""The demo's CPU in two builds, measured side by side.

The CPU a page takes on a virtual machine moves by half from one stretch of minutes to the next,
far more than most changes: one build run after the other cannot show a change of a tenth. Here
both builds run at once in demo mode, each on a virtual display of its own and with data folders
of its own, so that both meet the same stretch of the machine; the displays change places from
one pair to the next. For each pair it prints both builds' CPU (per cent of one core over the
same seconds) and how much the second differs from the first, then the medians.

    python3 scripts/cpu-side-by-side.py BUILD_A BUILD_B [--pairs 4] [--seconds 20] \\
        [--page keyboard|mouse]

A build is a build folder (its bin/morva is run). Standard library only; needs Xvfb and, for
the keyboard page, xdotool.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from gui_measuring import cpu_seconds, private_environment, show_keyboard_page, start_display

SETTLE_SECONDS = 3  # the window is up and every device animates
PAGE_SECONDS = 2  # the page shown after the click has settled


def start_demo(build, display, root):
    env = private_environment(root, display)
    program = subprocess.Popen([os.path.join(build, "bin", "morva"), "--demo"], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return program, env


def stop(program):
    program.send_signal(signal.SIGTERM)
    try:
        program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        program.kill()


def one_pair(builds, displays, page, seconds):
    """Both builds' CPU share over the same seconds."""
    roots = [tempfile.mkdtemp(prefix="morva-cpu-") for _ in builds]
    programs = []
    try:
        for build, display, root in zip(builds, displays, roots):
            programs.append(start_demo(build, display, root))
        time.sleep(SETTLE_SECONDS)
        if page == "keyboard":
            for program, env in programs:
                show_keyboard_page(program, env)
            time.sleep(PAGE_SECONDS)
        before = [cpu_seconds(program.pid) for program, _ in programs]
        time.sleep(seconds)
        after = [cpu_seconds(program.pid) for program, _ in programs]
        return [(end - start) / seconds * 100 for start, end in zip(before, after)]
    finally:
        for program, _ in programs:
            stop(program)
        for root in roots:
            shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("builds", nargs=2)
    parser.add_argument("--pairs", type=int, default=4)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--page", choices=("keyboard", "mouse"), default="keyboard")
    args = parser.parse_args()
    for build in args.builds:
        if not os.access(os.path.join(build, "bin", "morva"), os.X_OK):
            sys.exit("%s/bin/morva is not built" % build)
    servers, displays = [], []
    shares = ([], [])
    try:
        for _ in args.builds:
            server, display = start_display()
            servers.append(server)
            displays.append(display)
        for pair in range(args.pairs):
            # The displays change places, so neither build keeps the same one.
            placed = displays if pair % 2 == 0 else displays[::-1]
            first, second = one_pair(args.builds, placed, args.page, args.seconds)
            shares[0].append(first)
            shares[1].append(second)
            print("pair %d: %6.2f %%  %6.2f %%  (%+.0f %%)" % (
                pair + 1, first, second, (second - first) / first * 100), flush=True)
    finally:
        for server in servers:
            server.terminate()
    for build, share in zip(args.builds, shares):
        print("%-30s median %.2f %% of a core on the %s page" % (
            build, statistics.median(share), args.page))


if __name__ == "__main__":
    main()
