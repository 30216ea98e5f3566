"""What GLYPHSET.COM writes, byte for byte, as the tests that run it in an
emulator expect it: the banner and each message, NAME as typed."""

BANNER = (b"\r\nGLYPHSET - EGA font loader v1.3\r\n"
          b"Installs a 256-character, 16-line font on an EGA or VGA.\r\n\r\n")
ADAPTER = b"Enhanced Graphics Adapter is required !\r\n\a"
USAGE = b"Format: GLYPHSET [d:][\\path\\]filename[.ext|.FNT]\r\n"
# Without the banner: the processor and the memory are checked first.
OLD_PROCESSOR = b"GLYPHSET needs an 80386 or later.\r\n\a"
NO_MEMORY = b"Not enough memory for GLYPHSET.\r\n\a"


def loaded(name, active=True):
    ending = b" & activated.\r\n" if active else b", but not activated.\r\n"
    return b'EGA font "' + name + b'" loaded' + ending


def invalid(name):
    return b'"' + name + b'" is an invalid file name !\r\n\a'


def missing(name):
    return b'"' + name + b'" does not exist !\r\n\a'


def not_a_font(name):
    return b'"' + name + b"\" doesn't appear to be a font file !\r\n\a"
