"""The chat's smileys as frame animations: each smiley's picture in the chat atlas is its first frame; a second
frame of the same face with its eyes closed, named "<smiley>_1", makes it blink."""

import window_art


def blink_frames():
    frames = []
    for name, (top, bottom, _eyes, mouth, extra) in window_art.FACES_OF_EMOTICONS.items():
        blink = name + "_1"

        def draw(n=blink, face=(top, bottom, "closed", mouth, extra)):
            window_art.FACES_OF_EMOTICONS.setdefault(n, face)
            try:
                return window_art.emoticon(48, n)
            finally:
                window_art.FACES_OF_EMOTICONS.pop(n, None)

        frames.append((blink, 48, 48, draw))
    return frames
