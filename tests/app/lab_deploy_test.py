#!/usr/bin/python3
"""The cluster forms of the lab, run here without a scheduler: the Slurm
array task and the Kubernetes Indexed Job's pod command, given each task
index as the scheduler would, and their merge step, give the whole run's
output byte for byte."""
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

SOURCE, GAME = sys.argv[1], sys.argv[2]
FLAGS = ["--players", "4", "--seconds", "5", "--weapon", "2", "--seed", "11"]
SHARDS = 3


def whole_run():
    return subprocess.run([GAME, "sim", *FLAGS, "--json", "--quiet"], check=True, capture_output=True).stdout


def read(path):
    with open(path, "rb") as f:
        return f.read()


def slurm(folder):
    scripts = os.path.join(SOURCE, "deploy", "slurm")
    env = dict(os.environ, LAB_DIR=folder, ZOMBIE_WAVES=GAME, SLURM_ARRAY_TASK_MIN="1",
               SLURM_ARRAY_TASK_MAX=str(SHARDS))
    for task in range(1, SHARDS + 1):
        subprocess.run(["bash", os.path.join(scripts, "lab-shard.sbatch"), *FLAGS], check=True,
                       env=dict(env, SLURM_ARRAY_TASK_ID=str(task)))
    subprocess.run(["bash", os.path.join(scripts, "lab-merge.sbatch")], check=True, env=env, stdout=subprocess.DEVNULL)
    return read(os.path.join(folder, "lab.json"))


def job_of(manifest):
    with open(os.path.join(SOURCE, "deploy", "kubernetes", manifest)) as f:
        return next(d for d in yaml.safe_load_all(f) if d["kind"] == "Job")


def pod_script(job, folder):
    pod = job["spec"]["template"]["spec"]
    container = pod["containers"][0]
    mounts = {m["name"]: m["mountPath"] for m in container["volumeMounts"]}
    claims = {v["name"]: v["persistentVolumeClaim"]["claimName"] for v in pod["volumes"]}
    assert mounts == {"lab": "/lab"} and claims == {"lab": "zw-lab"}, (mounts, claims)
    assert container["command"] == ["/bin/sh", "-c"]
    return container["args"][0].replace("/lab/", folder + "/"), {e["name"]: e["value"] for e in container.get("env", [])}


def kubernetes(folder):
    shards = job_of("lab-shards.yaml")
    assert shards["spec"]["completionMode"] == "Indexed"
    script, env = pod_script(shards, folder)
    assert int(env["SHARDS"]) == shards["spec"]["completions"], "completions and SHARDS must agree"
    path = dict(os.environ, PATH=os.path.dirname(GAME) + os.pathsep + os.environ["PATH"])
    for index in range(SHARDS):
        subprocess.run(["sh", "-c", script], check=True,
                       env=dict(path, SHARDS=str(SHARDS), SIM_FLAGS=" ".join(FLAGS), JOB_COMPLETION_INDEX=str(index)))
    merge_script, _ = pod_script(job_of("lab-merge.yaml"), folder)
    subprocess.run(["sh", "-c", merge_script], check=True, env=path)
    return read(os.path.join(folder, "lab.json"))


def main():
    expected = whole_run()
    failures = 0
    for name, form in (("slurm", slurm), ("kubernetes", kubernetes)):
        folder = tempfile.mkdtemp(prefix="zw-lab-deploy-")
        try:
            same = form(folder) == expected
            print(f"{name}: {SHARDS} tasks merged to the whole run's bytes: {'ok' if same else 'DIFFERENT'}")
            failures += not same
        finally:
            shutil.rmtree(folder)
    sys.exit(1 if failures else 0)


main()
