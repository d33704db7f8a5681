"""The table of UserTimings.sh: python3 timings_table.py RESULTS SIZE... reads the raw figures
(lines of size, operation, wall and CPU seconds, separated by tabs) and prints, for each
operation and size, the median of the runs, wall time with the CPU time in brackets, and the
growth of the wall time from the first size to the last (of the CPU time where the operation is
measured by its CPU time); then opening against its floor."""
import statistics, sys
from collections import defaultdict

rows, order = defaultdict(lambda: defaultdict(list)), []
for line in open(sys.argv[1]):
    size, operation, wall, cpu = line.rstrip("\n").split("\t")
    if operation not in order:
        order.append(operation)
    rows[operation][int(size)].append((float(wall), float(cpu)))
sizes = [int(s) for s in sys.argv[2:]]
print()
growths = len(sizes) > 1
print("| operation | " + " | ".join(f"{s:,}" for s in sizes) + (f" | growth for {sizes[-1] / sizes[0]:g}x" if growths else "") + " |")
print("|---|" + "---|" * (len(sizes) + growths))
for operation in order:
    cells, medians = [], []
    for s in sizes:
        runs = rows[operation][s]
        if not runs:
            cells.append("")
            medians.append(None)
            continue
        wall = statistics.median(w for w, _ in runs)
        cpu = statistics.median(c for _, c in runs)
        if operation.startswith("entities pasted"):
            cells.append(f"{wall:.0f} entities")
            medians.append(None)
            continue
        by_cpu = operation.startswith("paste 24")
        cells.append(f"{wall:.2f} s ({cpu:.2f} s CPU)")
        medians.append(cpu if by_cpu else wall)
    growth = ""
    if growths and medians[0] and medians[-1]:
        growth = f"{medians[-1] / medians[0]:.1f}x" + (" (CPU)" if operation.startswith("paste 24") else "")
    print(f"| {operation} | " + " | ".join(cells) + (f" | {growth}" if growths else "") + " |")
print()
# Opening against its floor, each the median of its runs, by wall time and by CPU time: through
# the open dialog, and from the command line less the start-up without a schema.
def median(operation, s, figure):
    runs = rows[operation][s]
    return statistics.median(r[figure] for r in runs) if runs else None


def beyond_start(s, figure):
    whole, start = median("open from the command line", s, figure), median("start-up without a schema", s, figure)
    return whole - start if whole is not None and start is not None else None


for label, opening in (
    ("open / plain XML pass", lambda s, f: median("open", s, f)),
    ("(command line - start-up) / plain XML pass", beyond_start),
):
    for figure, kind in ((0, "wall"), (1, "CPU")):
        ratios = []
        for s in sizes:
            opened, scanned = opening(s, figure), median("plain XML pass", s, figure)
            ratios.append(opened / scanned if opened is not None and scanned else None)
        growth = ""
        if growths and ratios[0] and ratios[-1]:
            growth = f"{opening(sizes[-1], figure) / opening(sizes[-2], figure):.1f}x from {sizes[-2]:,}"
        print(f"| {label}, {kind} | " + " | ".join(f"{r:.2f}x" if r else "" for r in ratios) + (f" | {growth} |" if growths else " |"))
print()
print(f"{len(rows[order[0]][sizes[0]])} runs per size; wall time to the last busy poll (CPU time in brackets), medians")
