"""What the GUI measuring scripts share: a virtual display of their own, a program's private
data folders, its resident memory and CPU time from /proc, and the click that shows the demo's
keyboard page.

Standard library only; needs Xvfb and, for the keyboard page, xdotool.
"""
import os
import subprocess
import sys
import time


def start_display():
    for number in range(120, 160):
        if not os.path.exists("/tmp/.X11-unix/X%d" % number):
            server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x800x24"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            display = ":%d" % number
            for _ in range(100):
                if os.path.exists("/tmp/.X11-unix/X%d" % number):
                    return server, display
                time.sleep(0.05)
            server.kill()
    sys.exit("no free display for Xvfb")


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    """CPU time of every thread of the process, from the scheduler's nanosecond counts."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as stat:
                total += int(stat.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return total / 1e9


def private_environment(root, display):
    env = dict(os.environ, DISPLAY=display, LANG="en_US.UTF-8", QT_QPA_PLATFORM="xcb")
    for name in ("XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"):
        path = os.path.join(root, name)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    env.pop("MORVA_TRACE", None)
    return env


def show_keyboard_page(program, env):
    """Clicks the demo's keyboard tab, the second of the device bar, under the 40-unit title."""
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                            str(program.pid), "--name", "MORVA"], env=env, text=True,
                           capture_output=True, timeout=10)
    window = found.stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], env=env,
                              text=True, capture_output=True).stdout
    place = dict(line.split("=", 1) for line in geometry.split())
    x = int(place["X"]) + (65 + 168) * int(place["WIDTH"]) // 1000
    y = int(place["Y"]) + 72 * int(place["HEIGHT"]) // 640
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1", "mousemove", "0", "0"],
                   env=env)
