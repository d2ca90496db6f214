"""Writes the rig files content/characters/*.json (one per character template).

    python3 rigs.py [REPO]

The skeleton is the same for every kind, so that the item art (hats on the head centre, shields at the back hand,
armor and cloak on the torso centre, weapons in the front hand) fits every figure; the kinds differ in art,
equipment slots and anchors.
"""
import json
import os
import sys

REPO = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
OUT = os.path.join(REPO, 'content', 'characters')

PLAYER_LAYER = 9
ENEMY_LAYER = 10

HIP_Y = -0.22
FEET_Y = -1.24
HAND_FRONT = [0.37, -0.33]
HAND_BACK = [0.35, -0.38]
ELBOW_FRONT = [0.07, -0.31]
ELBOW_BACK = [0.05, -0.33]
KNEE = [0.0, -0.49]


def minus(a, b):
    return [round(a[0] - b[0], 4), round(a[1] - b[1], 4)]



ORDER = {'shadow': 0, 'cloak': 1, 'quiver': 2, 'leg_back': 3, 'shin_back': 3, 'arm_back': 4,
         'forearm_back': 4, 'leg_front': 5, 'shin_front': 5, 'body': 6, 'armor': 7, 'head': 8,
         'hat': 9, 'shield': 10, 'weapon': 11, 'arm_front': 12, 'forearm_front': 12, 'hand_front': 13, 'invincible': 25,
         'hp_bar': 30, 'hp_fill': 31}

# The limbs overlap a little past each elbow and knee, so that a bent joint shows no gap and the hinge holds.
UPPER_ARM_OUTLINE = [[-0.09, 0.05], [0.09, 0.04], [0.14, -0.34], [0.03, -0.41], [-0.07, -0.32]]
FOREARM_OUTLINE = [[-0.08, 0.07], [0.37, 0.03], [0.38, -0.12], [0.27, -0.16], [-0.05, -0.12], [-0.1, -0.02]]
THIGH_OUTLINE = [[-0.13, 0.02], [0.13, 0.02], [0.115, -0.56], [-0.105, -0.56]]
SHIN_OUTLINE = [[-0.105, 0.06], [0.115, 0.06], [0.11, -0.37], [0.27, -0.44], [0.28, -0.54], [-0.11, -0.54]]

# Hinge limits in degrees from the standing pose, positive turning the child part counter-clockwise (the figure
# faces +x). The standing elbow is bent about a right angle: it straightens by 90 and folds by 50 more. The knee
# only folds back, and straightens no further than a straight leg.
SHOULDER = [-120, 120]
ELBOW = [-90, 50]
HIP = [-40, 100]
KNEE_BEND = 15.0  # the standing knee is a little bent, so that a slack figure's weight folds it
KNEE_LIMITS = [-100, KNEE_BEND]
LIMB_DRAG = 3.0  # angular damping of the forearms and shins: a jointed chain settles instead of flailing

def part(name, parent, position, sprite, mass, collider, joint=None, rotation=0.0, angular_drag=0.8):
    p = {'name': name, 'parent': parent, 'position': position}
    if rotation:
        p['rotation'] = rotation
    p.update({'sprite': sprite, 'order': ORDER[name], 'mass': mass, 'drag': 0.2, 'angularDrag': angular_drag, 'collider': collider})
    if joint:
        p['joint'] = joint
    return p


def anchor(name, parent, position, sprite=None, order=None, rotation=0.0, collider=None, active=True):
    a = {'name': name, 'parent': parent, 'position': position}
    if rotation:
        a['rotation'] = rotation
    if sprite is not None:
        a['sprite'] = sprite
        a['order'] = ORDER.get(name, order) if order is None else order
    if collider:
        a['collider'] = collider
    if not active:
        a['active'] = False
    return a


def body_zone(shape, head=False):
    c = {'role': 'is_body'}
    if head:
        c['head'] = True
    c['shape'] = shape
    return c


TORSO_ZONE = {'type': 'box', 'center': [0.01, 0.4], 'size': [0.52, 0.82]}
ROBE_ZONE = {'type': 'box', 'center': [0.01, 0.27], 'size': [0.62, 1.06]}  # the robe to mid-thigh: a box to the knees would seat a fallen mage upright on it


def parts(prefix, torso_zone=TORSO_ZONE):
    return [
        part('body', 'RENDER_ANI', [0.0, HIP_Y], prefix + '_torso', 3.0, body_zone(torso_zone)),
        part('head', 'body', [0.03, 0.8], prefix + '_head', 1.0,
             body_zone({'type': 'circle', 'center': [0.0, 0.3], 'radius': 0.275}, head=True),
             {'to': 'body', 'limits': [-45, 30]}),
        part('arm_back', 'body', [-0.03, 0.68], prefix + '_arm_back', 0.35,
             body_zone({'type': 'polygon', 'points': UPPER_ARM_OUTLINE}), {'to': 'body', 'limits': SHOULDER},
             angular_drag=0.8),
        part('forearm_back', 'arm_back', ELBOW_BACK, prefix + '_forearm_back', 0.3,
             body_zone({'type': 'polygon', 'points': FOREARM_OUTLINE}), {'to': 'arm_back', 'limits': ELBOW},
             angular_drag=LIMB_DRAG),
        part('arm_front', 'body', [0.03, 0.68], prefix + '_arm_front', 0.35,
             body_zone({'type': 'polygon', 'points': UPPER_ARM_OUTLINE}), {'to': 'body', 'limits': SHOULDER},
             angular_drag=0.8),
        part('forearm_front', 'arm_front', ELBOW_FRONT, prefix + '_forearm_front', 0.3,
             body_zone({'type': 'polygon', 'points': FOREARM_OUTLINE}), {'to': 'arm_front', 'limits': ELBOW},
             angular_drag=LIMB_DRAG),
        part('leg_back', 'RENDER_ANI', [-0.06, HIP_Y], prefix + '_leg_back', 0.8,
             body_zone({'type': 'polygon', 'points': THIGH_OUTLINE}), {'to': 'body', 'limits': HIP},
             rotation=-7.0 + KNEE_BEND, angular_drag=0.8),
        part('shin_back', 'leg_back', KNEE, prefix + '_shin_back', 0.6,
             body_zone({'type': 'polygon', 'points': SHIN_OUTLINE}), {'to': 'leg_back', 'limits': KNEE_LIMITS},
             rotation=-KNEE_BEND, angular_drag=LIMB_DRAG),
        part('leg_front', 'RENDER_ANI', [0.06, HIP_Y], prefix + '_leg_front', 0.8,
             body_zone({'type': 'polygon', 'points': THIGH_OUTLINE}), {'to': 'body', 'limits': HIP},
             rotation=7.0 + KNEE_BEND, angular_drag=0.8),
        part('shin_front', 'leg_front', KNEE, prefix + '_shin_front', 0.6,
             body_zone({'type': 'polygon', 'points': SHIN_OUTLINE}), {'to': 'leg_front', 'limits': KNEE_LIMITS},
             rotation=-KNEE_BEND, angular_drag=LIMB_DRAG),
    ]


def common_anchors(prefix, weapon_sprite='', weapon_rotation=8.0, attack_on_weapon=False):
    a = [
        anchor('hat', 'head', [0.0, 0.3], ''),
        anchor('shield', 'forearm_back', minus(HAND_BACK, ELBOW_BACK), ''),
        anchor('weapon', 'forearm_front', minus(HAND_FRONT, ELBOW_FRONT), weapon_sprite, rotation=weapon_rotation),
        anchor('hand_front', 'forearm_front', minus(HAND_FRONT, ELBOW_FRONT), prefix + '_hand'),
    ]
    if attack_on_weapon:
        a.append(anchor('attack_point', 'weapon', [1.13, 0.0], rotation=-weapon_rotation))
    else:
        a.append(anchor('attack_point', 'body', [0.42, 0.62]))
    shadow = anchor('shadow', 'root', [0.0, FEET_Y], 'figure_shadow')
    shadow['hideOnDrop'] = True
    a += [shadow, anchor('center', 'root', [0.0, 0.1]), anchor('freeze_pos', 'root', [0.0, FEET_Y]),
          anchor('item_text', 'root', [0.0, 2.3])]
    return a


def enemy_anchors():
    return [anchor('hp_bar', 'root', [0.0, 1.9], 'hp_bar_back'), anchor('hp_fill', 'hp_bar', [0.0, 0.0], 'hp_bar_fill')]


def skin(prefix, extra=()):
    nodes = {'body': '_torso', 'head': '_head', 'arm_back': '_arm_back', 'forearm_back': '_forearm_back',
             'arm_front': '_arm_front', 'forearm_front': '_forearm_front', 'hand_front': '_hand',
             'leg_back': '_leg_back', 'shin_back': '_shin_back', 'leg_front': '_leg_front', 'shin_front': '_shin_front'}
    s = {node: prefix + suffix for node, suffix in nodes.items()}
    for node, sprite in extra:
        s[node] = sprite
    return s


def rig_player():
    anchors = [anchor('cloak', 'body', [0.0, 0.4], ''), anchor('armor', 'body', [0.0, 0.4], '')]
    anchors += common_anchors('warrior')
    for a in anchors:
        if a['name'] == 'shield':
            a['collider'] = {'role': 'is_player_shield', 'enabled': False,
                             'shape': {'type': 'box', 'center': [0.0, 0.0], 'size': [0.8, 0.95]}}
    anchors.append(anchor('invincible', 'RENDER_ANI', [0.05, 0.0], 'invincible_bubble',
                          collider={'role': 'is_invincible', 'shape': {'type': 'circle', 'center': [0.0, 0.0], 'radius': 1.5}},
                          active=False))
    return {
        'note': ('The player\'s warrior. Equipment slots: hat (head centre), shield (back hand; its collider guards '
                 'the body and is switched on while a shield is worn), armor and cloak (torso centre), weapon (front '
                 'hand, grip pivot). invincible is the raised-shield bubble, hidden until raised.'),
        'kind': 'character', 'controller': 'player', 'layer': PLAYER_LAYER,
        'parts': parts('warrior'), 'anchors': anchors,
    }


def rig_enemy(kind, controller, prefix, boss_prefix, note, weapon_sprite='', weapon_rotation=8.0,
              attack_on_weapon=False, extra_anchors=(), boss_extra=(), torso_zone=TORSO_ZONE):
    anchors = list(extra_anchors) + common_anchors(prefix, weapon_sprite, weapon_rotation, attack_on_weapon)
    anchors += enemy_anchors()
    return {
        'note': note, 'kind': kind, 'controller': controller, 'layer': ENEMY_LAYER,
        'parts': parts(prefix, torso_zone), 'anchors': anchors,
        'skins': {'boss': skin(boss_prefix, boss_extra)},
    }


def write(name, rig):
    """One node per line: the files stay readable and diff well."""
    lines = ['{']
    keys = list(rig)
    for i, key in enumerate(keys):
        comma = ',' if i < len(keys) - 1 else ''
        value = rig[key]
        if key in ('parts', 'anchors'):
            lines.append(f'  "{key}": [')
            for j, node in enumerate(value):
                lines.append('    ' + json.dumps(node, separators=(', ', ': ')) + (',' if j < len(value) - 1 else ''))
            lines.append('  ]' + comma)
        elif key == 'skins':
            lines.append('  "skins": {')
            names = list(value)
            for j, skin_name in enumerate(names):
                lines.append(f'    "{skin_name}": ' + json.dumps(value[skin_name], separators=(', ', ': ')) +
                             (',' if j < len(names) - 1 else ''))
            lines.append('  }' + comma)
        else:
            lines.append(f'  "{key}": ' + json.dumps(value) + comma)
    lines.append('}')
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    write('character_player', rig_player())
    quiver = [anchor('quiver', 'body', [0.0, 0.0], 'archer_quiver')]
    write('enemy_archer_1', rig_enemy(
        'enemy_archer', 'archer', 'archer', 'archer_boss',
        'Enemy archer, the green ranger. The quiver is art on the back; the boss skin is the dark hunter.',
        extra_anchors=quiver, boss_extra=[('quiver', 'archer_boss_quiver')]))
    write('enemy_archer_2', rig_enemy(
        'enemy_archer', 'archer', 'archer2', 'archer_boss',
        'Enemy archer, the teal raider with a red headband; the boss skin is the dark hunter.',
        extra_anchors=[anchor('quiver', 'body', [0.0, 0.0], 'archer2_quiver')],
        boss_extra=[('quiver', 'archer_boss_quiver')]))
    write('enemy_soldier', rig_enemy(
        'enemy_soldier', 'soldier', 'soldier', 'soldier_boss',
        'Enemy soldier in mail and tabard; the weapon is held raised for the overhead strike.',
        weapon_rotation=35.0))
    write('enemy_magic', rig_enemy(
        'enemy_magic', 'mage', 'mage', 'mage_boss',
        'Enemy mage. The staff is the template\'s own weapon (the outfit keeps it); fireballs leave from the orb.',
        weapon_sprite='mage_staff', weapon_rotation=80.0, attack_on_weapon=True,
        boss_extra=[('weapon', 'mage_staff_boss')], torso_zone=ROBE_ZONE))
    print('wrote', OUT)


if __name__ == '__main__':
    main()
