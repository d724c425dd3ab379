"""The game's music: one plan per track (key, tempo, form, voices, drums) and the two stings."""
from .music import DORIAN, HARMONIC, MAJOR, MINOR, MIXOLYDIAN

_FOUR = {'kick': 'x...x...x...x...', 'snare': '....x.......x...', 'hat': 'o.o.o.o.o.o.o.o.'}
_FILL = {'kick': 'x...x...x.......', 'snare': '....x...x.xoxxxx', 'hat': 'o.o.o.o.........'}

TRACKS = [
    dict(name='music_menu', bpm=112, root=60, scale=MAJOR, form='AABA',
         prog={'A': [0, 5, 3, 4], 'B': [3, 4, 2, 5]},
         lead='chip', lead_style='bouncy', comp=('marimba', 'arp8'), bass=('bass_tri', 'rootfifth'),
         drums={'A': {'kick': 'x.......x.......', 'snare': '....x.......x...', 'hat': 'o.o.o.o.o.o.o.o.'},
                'B': {'kick': 'x.......x.x.....', 'clap': '....x.......x...', 'hat': 'o.o.o.o.o.o.o.o.',
                      'shaker': '.o.o.o.o.o.o.o.o'},
                'fill': {'kick': 'x.......x.......', 'snare': '....x.....x.xxxx', 'hat': 'o.o.o.o.o.o.....'}},
         gains={'lead': 0.5, 'comp': 0.45, 'bass': 0.7, 'drums': 0.55}),
    dict(name='music_shop', bpm=100, root=65, scale=MAJOR, form='ABA', swing=0.35,
         prog={'A': [0, 1, 4, 0], 'B': [3, 2, 1, 4]},
         lead='marimba', lead_style='lyrical', comp=('pluck', 'offbeat'), bass=('bass_tri', 'walk'),
         drums={'A': {'kick': 'x.....x...x.....', 'hat': 'o.o.o.o.o.o.o.o.', 'block': '....x.......x...'},
                'B': {'kick': 'x.....x...x.....', 'shaker': 'oooooooooooooooo', 'clap': '....x.......x...'}},
         gains={'lead': 0.7, 'comp': 0.35, 'bass': 0.7, 'drums': 0.45}),
    dict(name='music_level_0', bpm=126, root=64, scale=HARMONIC, form='AABA',
         prog={'A': [0, 0, 5, 4], 'B': [3, 0, 3, 4]},
         lead='pluck', lead_style='staccato', comp=('marimba', 'offbeat'), bass=('bass_pluck', 'root8'),
         drums={'A': {'kick': 'x.....x.x.......', 'block': 'x...x...x...x...', 'hat': '..o...o...o...o.'},
                'B': {'kick': 'x.....x.x.....x.', 'snare': '....x.......x...', 'block': 'x...x...x...x...'},
                'fill': {'kick': 'x.....x.x.......', 'tom': '........x.x.xxx.', 'block': 'x...x...'}},
         gains={'lead': 0.8, 'comp': 0.3, 'bass': 0.55, 'drums': 0.5}),
    dict(name='music_level_1', bpm=148, root=67, scale=MINOR, form='AABA',
         prog={'A': [0, 5, 6, 0], 'B': [3, 4, 5, 6]},
         lead='chip', lead_style='busy', comp=('pluck', 'arp16'), bass=('bass_pluck', 'root8'),
         drums={'A': dict(_FOUR, hat='oooooooooooooooo'),
                'B': {'kick': 'x...x...x...x.x.', 'snare': '....x.......x...', 'openhat': '..x...x...x...x.'},
                'fill': _FILL},
         gains={'lead': 0.45, 'comp': 0.3, 'bass': 0.6, 'drums': 0.6}),
    dict(name='music_level_2', bpm=104, root=62, scale=DORIAN, form='ABA',
         prog={'A': [0, 0, 3, 0], 'B': [6, 3, 4, 0]},
         lead='brass', lead_style='bouncy', comp=('marimba', 'block2'), bass=('bass_tri', 'half'),
         drums={'A': {'kick': 'x.......x.......', 'snare': 'o...x...o...x...', 'clap': '............x...'},
                'B': {'kick': 'x...x...x...x...', 'snare': '....x.......x...', 'tom': '..............xx'}},
         gains={'lead': 0.45, 'comp': 0.4, 'bass': 0.75, 'drums': 0.6}),
    dict(name='music_level_3', bpm=80, root=66, scale=HARMONIC, form='AB',
         prog={'A': [0, 5, 0, 4], 'B': [3, 3, 0, 4]},
         lead='bell', lead_style='sparse', comp=('pad', 'whole'), bass=('bass_sub', 'whole'),
         drums={'A': {'heart': 'x..x............', 'block': '........o.......'},
                'B': {'heart': 'x..x....x..x....', 'shaker': 'o.o.o.o.o.o.o.o.'}},
         gains={'lead': 0.55, 'comp': 0.35, 'bass': 0.55, 'drums': 0.7}),
    dict(name='music_level_4', bpm=88, root=63, scale=MAJOR, form='ABA', lead_oct=1,
         prog={'A': [0, 3, 0, 4], 'B': [5, 1, 3, 4]},
         lead='musicbox', lead_style='lyrical', comp=('marimba', 'arp8'), bass=('bass_tri', 'half'),
         drums={'A': {'shaker': 'o.o.o.o.o.o.o.o.', 'kick': 'o...............'},
                'B': {'shaker': 'o.o.o.o.o.o.o.o.', 'kick': 'o.......o.......', 'block': '....o.......o...'}},
         gains={'lead': 0.6, 'comp': 0.3, 'bass': 0.5, 'drums': 0.5}),
    dict(name='music_level_5', bpm=116, root=58, scale=MAJOR, form='AABA', swing=0.25,
         prog={'A': [0, 5, 1, 4], 'B': [3, 4, 2, 5]},
         lead='marimba', lead_style='bouncy', lead_oct=1, comp=('pluck', 'offbeat'), bass=('bass_tri', 'walk'),
         drums={'A': {'kick': 'x.......x.......', 'snare': '....x.......x...', 'hat': 'o.o.o.o.o.o.o.o.'},
                'B': {'kick': 'x.....x.x.......', 'snare': '....x.......x...', 'block': 'o.o..o.o..o.o.o.'}},
         gains={'lead': 0.7, 'comp': 0.35, 'bass': 0.7, 'drums': 0.5}),
    dict(name='music_level_6', bpm=156, root=60, scale=MINOR, form='AABBA',
         prog={'A': [0, 6, 5, 4], 'B': [5, 6, 0, 0]},
         lead='square', lead_style='busy', comp=('brass', 'offbeat'), bass=('bass_pluck', 'pulse'),
         drums={'A': {'kick': 'x..x..x.x..x....', 'snare': '....x.......x..x', 'hat': 'o.o.o.o.o.o.o.o.'},
                'B': {'kick': 'x...x...x...x...', 'snare': '....x.......x...', 'tom': '..x...x...x...x.',
                      'hat': 'oooooooooooooooo'},
                'fill': _FILL},
         gains={'lead': 0.45, 'comp': 0.22, 'bass': 0.6, 'drums': 0.6}),
    dict(name='music_level_7', bpm=72, root=61, scale=HARMONIC, form='AB', lead_oct=1,
         prog={'A': [0, 1, 4, 0], 'B': [5, 3, 1, 4]},
         lead='musicbox', lead_style='sparse', comp=('bell', 'tremolo'), bass=('bass_sub', 'whole'),
         drums={'A': {'heart': 'x..x............'},
                'B': {'heart': 'x..x............', 'hat': '..o...o...o...o.'}},
         gains={'lead': 0.55, 'comp': 0.18, 'bass': 0.6, 'drums': 0.75}),
    dict(name='music_level_8', bpm=122, root=67, scale=MIXOLYDIAN, form='AABA',
         prog={'A': [0, 6, 3, 0], 'B': [3, 0, 4, 4]},
         lead='chip', lead_style='staccato', double='bell', comp=('marimba', 'arp8'),
         bass=('bass_tri', 'rootfifth'),
         drums={'A': {'kick': 'x.......x.......', 'clap': '....x.......x...', 'hat': 'o.o.o.o.o.o.o.o.'},
                'B': {'kick': 'x...x...x...x...', 'clap': '....x.......x...', 'shaker': 'oooooooooooooooo'},
                'fill': {'kick': 'x.......x.......', 'tom': '........x.x.x.xx'}},
         gains={'lead': 0.45, 'double': 0.12, 'comp': 0.35, 'bass': 0.7, 'drums': 0.5}),
    dict(name='music_level_9', bpm=132, root=57, scale=DORIAN, form='AABA', lead_oct=1,
         prog={'A': [0, 3, 4, 0], 'B': [5, 3, 0, 4]},
         lead='square', lead_style='staccato', comp=('bell', 'arp8'), bass=('bass_pluck', 'pulse'),
         drums={'A': {'kick': 'x.......x.......', 'block': 'x...x...x...x...', 'snare': '....o.......o...'},
                'B': {'kick': 'x.....x.x.......', 'block': 'x.x.x.x.x.x.x.x.', 'snare': '....x.......x...'},
                'fill': {'kick': 'x.......x.......', 'snare': '........x.x.xxxx'}},
         gains={'lead': 0.45, 'comp': 0.25, 'bass': 0.55, 'drums': 0.5}),
]


def win_events():
    """A bright C-major flourish: rising arpeggio, held chord, sparkle and a crash."""
    ev = []
    for k, m in enumerate((60, 64, 67, 72, 76)):
        ev.append((0.09 * k, 'chip', m + 12, 0.12, 0.5))
        ev.append((0.09 * k, 'marimba', m, 0.2, 0.5))
    t = 0.5
    for m in (72, 76, 79, 84):
        ev.append((t, 'brass', m, 1.4, 0.3))
    ev.append((t, 'bass_tri', 48, 1.5, 0.8))
    ev.append((t, 'kick', None, 0.1, 0.9))
    ev.append((t, 'crash', None, 1.0, 0.35))
    for k, m in enumerate((96, 91, 88, 84, 88, 91, 96)):
        ev.append((t + 0.2 + 0.11 * k, 'bell', m, 0.2, 0.18))
    for k in range(6):
        ev.append((0.05 * k, 'snare', None, 0.05, 0.15 + 0.05 * k))
    return ev, 3.0


def lose_events():
    """The classic deflating four-note slide, on a muted brass voice, over a soft timpani."""
    ev = []
    notes = ((67, 0.0, 0.42), (66, 0.5, 0.42), (65, 1.0, 0.42), (64, 1.5, 1.3))
    for m, t, held in notes:
        ev.append((t, 'brass', m - 12, held, 0.55))
        ev.append((t, 'square', m, held, 0.15))
        ev.append((t, 'tom', None, 0.1, 0.35))
    ev.append((1.5, 'bass_sub', 40, 1.3, 0.6))
    return ev, 3.4
