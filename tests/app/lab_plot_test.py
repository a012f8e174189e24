#!/usr/bin/python3
"""scripts/lab-plot on a small two-arm lab played by the game: four PNG
pictures, a summary that embeds them, a README section written again
between its markers and nothing else of the README touched, and arms that
are no fair comparison (other seeds, an unmerged shard) refused."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SOURCE, GAME = sys.argv[1], sys.argv[2]
PLOT = os.path.join(SOURCE, "scripts", "lab-plot")
PLOTS = ("waves.png", "kills.png", "money.png", "lost.png")
BEGIN = "<!-- lab results: written by scripts/lab-plot --readme; run scripts/lab to measure them again -->"
END = "<!-- end of lab results -->"
failures = []


def check(condition, what):
    print(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def arm(folder, name, *flags):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        subprocess.run([GAME, "sim", "--players", "3", "--seconds", "8", *flags, "--json", "--quiet"], check=True,
                       stdout=f)
    return path


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def plot(*arguments):
    return subprocess.run([PLOT, *arguments], capture_output=True, text=True)


def main():
    folder = tempfile.mkdtemp(prefix="zw-lab-plot-")
    try:
        arms = [arm(folder, "pistol.json", "--weapon", "0"), arm(folder, "minigun.json", "--weapon", "5")]
        readme = os.path.join(folder, "README.md")
        with open(readme, "w") as f:
            f.write(f"# Before\n\n{BEGIN}\nold figures\n{END}\n\n## After\n")
        out = os.path.join(folder, "docs", "lab")
        done = plot("--out", out, "--readme", readme, "--made-by", "a test", *arms)
        check(done.returncode == 0, f"two arms drawn ({done.stderr.strip()})")
        for name in PLOTS:
            size = png_size(os.path.join(out, name))
            check(size is not None and size[0] >= 800 and size[1] >= 400, f"{name} is a PNG picture, {size}")
        with open(os.path.join(out, "summary.md")) as f:
            summary = f.read()
        for name in PLOTS:
            check(f"]({name})" in summary, f"summary.md embeds {name}")
        check("| 0 pistol |" in summary and "| 5 minigun |" in summary, "summary.md has a row per arm")
        check("3 players per arm, seeds 1 to 3" in summary, "summary.md names the players and seeds")
        with open(readme) as f:
            text = f.read()
        check(text.startswith("# Before\n\n" + BEGIN) and text.endswith(END + "\n\n## After\n"),
              "the README outside its lab section is left as it was")
        check("old figures" not in text and "](docs/lab/waves.png)" in text and "| 5 minigun |" in text,
              "the README's lab section shows the new table and the waves plot")

        other_seeds = arm(folder, "other-seeds.json", "--weapon", "1", "--seed", "50")
        refused = plot("--out", out, arms[0], other_seeds)
        check(refused.returncode != 0 and "differ in seed" in refused.stderr, "arms of other seeds refused")
        shard = arm(folder, "shard.json", "--weapon", "1", "--shard", "1/3")
        refused = plot("--out", out, arms[0], shard)
        check(refused.returncode != 0 and "lab merge" in refused.stderr, "an unmerged shard refused")
    finally:
        shutil.rmtree(folder)
    print(f"{len(failures)} failed" if failures else "all passed")
    sys.exit(1 if failures else 0)


main()
