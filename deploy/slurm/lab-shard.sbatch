#!/usr/bin/env bash
# One task of a lab's job array: task K of an array 1-N plays shard K/N of
# the sim given as arguments and leaves its JSON in the shared folder
# LAB_DIR. deploy/slurm/submit-lab submits the array and the merge after it.
#SBATCH --job-name=zw-lab-shard
#SBATCH --cpus-per-task=1
#SBATCH --output=zw-lab-shard-%A_%a.log
set -euo pipefail
: "${LAB_DIR:?LAB_DIR names the folder, shared by every node, for the outputs of the shards}"
: "${SLURM_ARRAY_TASK_ID:?submit as a job array: sbatch --array=1-N}"
if [ "${SLURM_ARRAY_TASK_MIN}" != 1 ]; then
  echo "lab-shard: the array must run from 1 (--array=1-N), not ${SLURM_ARRAY_TASK_MIN}" >&2
  exit 2
fi
game=${ZOMBIE_WAVES:-zombie-waves}
shard="${SLURM_ARRAY_TASK_ID}/${SLURM_ARRAY_TASK_MAX}"
out="$LAB_DIR/shard-${SLURM_ARRAY_TASK_ID}-of-${SLURM_ARRAY_TASK_MAX}.json"
# Written aside and moved in whole, so that a task cut short leaves no
# shard that looks finished.
"$game" sim "$@" --shard "$shard" --json --quiet > "$out.part"
mv "$out.part" "$out"
