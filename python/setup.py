"""A wheel that carries the shared libraries in winkova/_libs is tagged for this machine's
platform (py3-none-linux_x86_64), not as pure Python; without them it stays py3-none-any."""
import os
import sysconfig

from setuptools import Distribution, setup

try:
    from wheel.bdist_wheel import bdist_wheel
except ImportError:  # building without the wheel package: an sdist or an editable install
    bdist_wheel = None

HERE = os.path.dirname(os.path.abspath(__file__))
CARRIES_LIBRARIES = os.path.isdir(os.path.join(HERE, "winkova", "_libs"))


class BinaryDistribution(Distribution):
    """Binary content (the libraries) in the package itself, not Python extension modules."""

    def has_ext_modules(self):
        return True


options = {}
if bdist_wheel is not None and CARRIES_LIBRARIES:

    class PlatformWheel(bdist_wheel):
        """Any Python 3, no Python ABI (the libraries are loaded with ctypes), this platform."""

        def get_tag(self):
            platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
            return "py3", "none", platform

    options = {"distclass": BinaryDistribution, "cmdclass": {"bdist_wheel": PlatformWheel}}

setup(**options)
