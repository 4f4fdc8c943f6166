"""Turns the benchmarks' JSON output into the short table of build/bench.txt."""
import json
import sys


def runs(path):
    with open(path) as f:
        return {b["name"].split("/min_time")[0]: b for b in json.load(f)["benchmarks"]}


def mb_per_s(run):
    return run["bytes_per_second"] / 1e6


parse, fetch, wait = (runs(p) for p in sys.argv[1:4])
sizes = {"65536": "64 KiB", "1048576": "1 MiB", "10485760": "10 MiB"}
print("Parse of each refresh beside simdjson's DOM parse of the same reply")
print(f"{'refresh':<10} {'size':>7} {'MB/s':>9} {'simdjson MB/s':>14} {'ratio':>7}")
for name in ("Quote", "Trades", "OrderBook"):
    for arg, label in sizes.items():
        ours, peer = parse[f"{name}/{arg}"], parse[f"{name}Simdjson/{arg}"]
        print(f"{name:<10} {label:>7} {mb_per_s(ours):9.1f} {mb_per_s(peer):14.1f} "
              f"{mb_per_s(peer) / mb_per_s(ours):6.1f}x")
    growth = parse[f"{name}/10485760"]["real_time"] / parse[f"{name}/1048576"]["real_time"]
    print(f"{name:<10} time from 1 MiB to 10 MiB: {growth:.1f}x (linear: 10x)")
print()
ours, peer = fetch["FetchUrl"], fetch["CurlCommand"]
print("Fetch of a 10 MiB body from a loopback server")
print(f"fetch_url {ours['real_time']:.1f} ms, curl tool {peer['real_time']:.1f} ms, "
      f"ratio {ours['real_time'] / peer['real_time']:.2f}x")
print()
run = next(iter(wait.values()))
print("User-interface thread while a fetch waits 10 s for a silent server")
print(f"CPU {run['ui_cpu_percent']:.3f} % of the wait")
