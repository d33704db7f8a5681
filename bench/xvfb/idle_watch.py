"""The idle watcher of UserTimings.sh: python3 idle_watch.py PID [COMMAND...] runs the command
(an xdotool action), waits until the program PID is idle and prints "wall cpu" in seconds. With
IDLE_START set (a pipe that the program's process waits on before it starts the program) it
starts the program, ready to watch, and times it from its start instead; with IDLE_READS set (a
number of bytes), the program must have read that many bytes since then by the time it is idle,
or the step fails. XVFB_PID, when set, names the X server, which is watched too. What counts as
idle is said in UserTimings.sh."""
import os, subprocess, sys, time

pid = sys.argv[1]
server = os.environ.get("XVFB_PID")
tick = os.sysconf("SC_CLK_TCK")
start = os.environ.get("IDLE_START")
reads = int(os.environ.get("IDLE_READS", "0"))


def threads(process):
    """Of each thread of the process: the nanoseconds it has run, and whether it is runnable
    (running or waiting for a processor) or waiting on the disk."""
    found = {}
    try:
        names = os.listdir(f"/proc/{process}/task")
    except OSError:
        return found
    for t in names:
        try:
            with open(f"/proc/{process}/task/{t}/schedstat") as f:
                ran = int(f.read().split()[0])
            with open(f"/proc/{process}/task/{t}/stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError, ValueError):
            continue
        found[t] = (ran, state in "RD")
    return found


def ticks():
    """Seconds of CPU of the whole process, ended threads included."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick


def read_bytes():
    with open(f"/proc/{pid}/io") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("rchar:"))


def ran(found):
    return sum(r for r, _ in found.values())


def runnable(found):
    return any(r for _, r in found.values())


if start:
    # Everything the process runs from now.
    start_threads, start_ticks, start_reads = {}, 0, 0
    t0 = time.monotonic()
    with open(start, "w") as f:
        f.write("go\n")
else:
    start_threads, start_ticks, start_reads = threads(pid), ticks(), read_bytes()
    t0 = time.monotonic()
if len(sys.argv) > 2:
    subprocess.run(sys.argv[2:], check=True)
# The program is busy at a poll when it used more than a tenth of a core since the last one, or
# when one of its threads was runnable at this poll and the last: a program that the machine's
# other work keeps waiting for a processor uses little of one, but it is runnable, not asleep.
# The same holds of the X server, which the program may be waiting on. A single runnable poll
# is a timer's short wake-up and does not count.
watched = [pid] + ([server] if server else [])
last_busy = t0
before = {p: (start_threads if p == pid else threads(p)) for p in watched}
was_runnable = {p: False for p in watched}
when = time.monotonic()
now_threads = start_threads
while True:
    time.sleep(0.01)
    now = time.monotonic()
    busy = False
    for p in watched:
        found = threads(p)
        if p == pid:
            now_threads = found
        is_runnable = runnable(found)
        if ran(found) - ran(before[p]) > 0.1 * (now - when) * 1e9 or (is_runnable and was_runnable[p]):
            busy = True
        before[p], was_runnable[p] = found, is_runnable
    when = now
    if busy:
        last_busy = now
    if not os.path.exists(f"/proc/{pid}/task"):
        sys.exit("the program ended")
    if now - last_busy >= 0.3 and now - t0 >= 0.3:
        # At rest: a program with work left would be runnable.
        if read_bytes() - start_reads < reads:
            sys.exit("the program came to rest without having read the file")
        break
    # Only a program that hangs takes this long, however busy the machine is.
    if now - t0 > 1800:
        sys.exit("the program did not come to rest within 1800 s")
cpu = sum(ns - start_threads.get(t, (0, False))[0] for t, (ns, _) in now_threads.items()) / 1e9
print(f"{last_busy - t0:.3f} {max(cpu, ticks() - start_ticks):.3f}")
