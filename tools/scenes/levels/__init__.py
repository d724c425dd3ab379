"""One module per level: each has scenes() -> {scene name: scene data}. tools/scenes/gen_scenes.py runs them all."""
