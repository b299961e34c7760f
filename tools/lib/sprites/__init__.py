"""The game's 2D art, drawn in code and packed into atlases by tools/gen_sprites.py.

kit holds the drawing tools and the shared HUD pieces and imports none of the others; each art
module (boats, boot, hud and the screens' modules it gathers, ranking, ads) draws from the kit.
"""
