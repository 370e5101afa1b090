# Number texts in E notation and the double each stands for, as Python reads the decimal
# (the comma taken as the point): the table numbertext_enotation.txt that
# tst_numbertext's sweep reads, one "text value" a line, blanks in the text written "_".
#   python3 enotationref.py > numbertext_enotation.txt
import random

random.seed(20250611)


def mantissa():
    digits = random.randint(1, 9)
    whole = random.randint(0, 3)
    text = str(random.randint(10 ** (digits - 1), 10 ** digits - 1))
    if whole < len(text) and random.random() < 0.8:
        text = text[:whole] + '.' + text[whole:] if whole > 0 else '0.' + text
    if text.startswith('0.') and random.random() < 0.2:
        text = text[1:]  # ".5e3"
    return text


lines = []
for i in range(400):
    m = mantissa()
    exponent = random.randint(-300, 300) if i % 10 == 0 else random.randint(-15, 24)
    e = random.choice('eE')
    sign = random.choice(['', '-', '+']) if exponent >= 0 else '-'
    digits = str(abs(exponent)).zfill(random.choice([1, 2, 3]))
    text = random.choice(['', '-', '+']) + m + e + sign + digits
    if random.random() < 0.15:
        text = text.replace('.', ',')
    if random.random() < 0.1:
        text = ' ' + text + ' '
    value = float(text.strip().replace(',', '.'))
    lines.append((text, value))
for text, value in lines:
    print(repr(text)[1:-1].replace(' ', '_'), repr(value))
