# Fills the regions named on the command line ("x,y,rgb;...") one after another with
# skimage's flood_fill (4-connected) on the picture packed into one integer a pixel, and
# writes the result.
import sys

import numpy as np
from skimage import io
from skimage.segmentation import flood_fill

picture = io.imread(sys.argv[1])[:, :, :3].astype(np.uint32)
packed = (picture[:, :, 0] << 16) | (picture[:, :, 1] << 8) | picture[:, :, 2]
for seed in sys.argv[3].split(";"):
    x, y, rgb = (int(v) for v in seed.split(","))
    packed = flood_fill(packed, (y, x), rgb, connectivity=1)
out = np.stack([(packed >> 16) & 255, (packed >> 8) & 255, packed & 255], axis=2).astype(np.uint8)
io.imsave(sys.argv[2], out, check_contrast=False)
