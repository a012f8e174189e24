#!/usr/bin/env bash
# The last step of a lab: merges the shards' outputs in LAB_DIR into
# LAB_DIR/lab.json, the output the whole run gives on one machine.
#SBATCH --job-name=zw-lab-merge
#SBATCH --cpus-per-task=1
#SBATCH --output=zw-lab-merge-%j.log
set -euo pipefail
: "${LAB_DIR:?LAB_DIR names the folder of the outputs of the shards}"
game=${ZOMBIE_WAVES:-zombie-waves}
"$game" lab merge "$LAB_DIR"/shard-*.json > "$LAB_DIR/lab.json.part"
mv "$LAB_DIR/lab.json.part" "$LAB_DIR/lab.json"
echo "lab-merge: $LAB_DIR/lab.json"
