"""Type hints of the dravik module (Dravik's pipe-flow core for Python)."""

from typing import Any, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

# A value as the command line takes it: a number in SI units or a string
# with a unit ("5 L/s", "20 degC").
Value = Union[float, int, str]
# solve_many() takes a value or an array of values (numbers in SI units, or
# texts with units); NaN / None / "" mean "not given" in that row.
Values = Union[Value, npt.ArrayLike]
Shape2 = Union[str, Tuple[Value, Value], Sequence[Value]]
Shape3 = Union[str, Tuple[Value, Value, Value], Sequence[Value]]
Shape2s = Union[Shape2, Tuple[Values, Values]]
Shape3s = Union[Shape3, Tuple[Values, Values, Values]]
Flag = Union[bool, int, str]

class CalculationError(ValueError):
    """A case the program refused: its status code and message."""

    status: int
    message: str
    def __init__(self, message: str, status: int) -> None: ...

class Result:
    """One solved case, in SI units."""

    @property
    def volume_flow(self) -> float: ...
    @property
    def mass_flow(self) -> float: ...
    @property
    def velocity(self) -> float: ...
    @property
    def pressure_drop(self) -> float: ...
    @property
    def reynolds(self) -> float: ...
    @property
    def fanning(self) -> float: ...
    @property
    def density(self) -> float: ...
    @property
    def viscosity(self) -> float: ...
    @property
    def temperature(self) -> float: ...
    @property
    def pressure(self) -> float: ...
    @property
    def given_temperature(self) -> float: ...
    @property
    def given_pressure(self) -> float: ...
    @property
    def compressibility_ratio(self) -> float: ...
    @property
    def saturation_pressure(self) -> float: ...
    @property
    def mass_flow_compressible(self) -> float: ...
    @property
    def volume_flow_compressible(self) -> float: ...
    @property
    def pressure_drop_compressible(self) -> float: ...
    @property
    def outlet_pressure_compressible(self) -> float: ...
    @property
    def outlet_velocity_compressible(self) -> float: ...
    @property
    def outlet_density_compressible(self) -> float: ...
    @property
    def choked_mass_flow(self) -> float: ...
    @property
    def compressible_model(self) -> Optional[str]: ...
    @property
    def psat_estimate(self) -> float: ...
    @property
    def diameter(self) -> float: ...
    @property
    def flow_area(self) -> float: ...
    @property
    def roughness(self) -> float: ...
    @property
    def regime(self) -> str: ...
    @property
    def status(self) -> int: ...
    @property
    def message(self) -> str: ...
    @property
    def warnings(self) -> List[str]: ...
    @property
    def fluid_name(self) -> str: ...
    @property
    def fluid_record(self) -> int: ...
    @property
    def conduit_name(self) -> str: ...
    @property
    def range_reset(self) -> Optional[str]: ...
    @property
    def compressibility(self) -> Optional[str]: ...
    @property
    def notes(self) -> List[str]: ...
    @property
    def pressure_ignored(self) -> bool: ...
    def as_dict(self) -> Dict[str, Any]: ...

def solve(
    *,
    strict: bool = False,
    adiabatic: bool = False,
    heat_capacity_ratio: Optional[float] = None,
    length: Value = ...,
    pipe: str = ...,
    diameter: Value = ...,
    roughness: Value = ...,
    material: str = ...,
    fluid: str = ...,
    density: Value = ...,
    viscosity: Value = ...,
    temperature: Value = ...,
    pressure: Value = ...,
    k: Value = ...,
    duct: Shape2 = ...,
    annulus: Shape2 = ...,
    part_full: Shape2 = ...,
    trough: Shape3 = ...,
    hydraulic_diameter: Value = ...,
    flow_area: Value = ...,
    conduit_name: str = ...,
    test_state: Flag = ...,
    disable_jst: Flag = ...,
    volume_flow: Value = ...,
    mass_flow: Value = ...,
    velocity: Value = ...,
    pressure_drop: Value = ...,
) -> Result: ...

def solve_many(
    *,
    threads: Optional[int] = None,
    strict: bool = False,
    adiabatic: bool = False,
    heat_capacity_ratio: Optional[float] = None,
    length: Values = ...,
    pipe: Values = ...,
    diameter: Values = ...,
    roughness: Values = ...,
    material: Values = ...,
    fluid: Values = ...,
    density: Values = ...,
    viscosity: Values = ...,
    temperature: Values = ...,
    pressure: Values = ...,
    k: Values = ...,
    duct: Shape2s = ...,
    annulus: Shape2s = ...,
    part_full: Shape2s = ...,
    trough: Shape3s = ...,
    hydraulic_diameter: Values = ...,
    flow_area: Values = ...,
    conduit_name: Values = ...,
    test_state: Values = ...,
    disable_jst: Values = ...,
    volume_flow: Values = ...,
    mass_flow: Values = ...,
    velocity: Values = ...,
    pressure_drop: Values = ...,
) -> Dict[str, np.ndarray]: ...

def sweep(
    vary: str,
    steps: Optional[int] = None,
    log: bool = False,
    *,
    threads: Optional[int] = None,
    length: Value = ...,
    pipe: str = ...,
    diameter: Value = ...,
    roughness: Value = ...,
    material: str = ...,
    fluid: str = ...,
    density: Value = ...,
    viscosity: Value = ...,
    temperature: Value = ...,
    pressure: Value = ...,
    k: Value = ...,
    duct: Shape2 = ...,
    annulus: Shape2 = ...,
    part_full: Shape2 = ...,
    trough: Shape3 = ...,
    hydraulic_diameter: Value = ...,
    flow_area: Value = ...,
    conduit_name: str = ...,
    test_state: Flag = ...,
    disable_jst: Flag = ...,
    volume_flow: Value = ...,
    mass_flow: Value = ...,
    velocity: Value = ...,
    pressure_drop: Value = ...,
) -> Dict[str, Any]: ...

def report(
    *,
    units: Union[None, str, Dict[str, str]] = None,
    length: Value = ...,
    pipe: str = ...,
    diameter: Value = ...,
    roughness: Value = ...,
    material: str = ...,
    fluid: str = ...,
    density: Value = ...,
    viscosity: Value = ...,
    temperature: Value = ...,
    pressure: Value = ...,
    k: Value = ...,
    duct: Shape2 = ...,
    annulus: Shape2 = ...,
    part_full: Shape2 = ...,
    trough: Shape3 = ...,
    hydraulic_diameter: Value = ...,
    flow_area: Value = ...,
    conduit_name: str = ...,
    test_state: Flag = ...,
    disable_jst: Flag = ...,
    volume_flow: Value = ...,
    mass_flow: Value = ...,
    velocity: Value = ...,
    pressure_drop: Value = ...,
) -> str: ...

def friction_factor(
    reynolds: npt.ArrayLike,
    relative_roughness: npt.ArrayLike,
    average: Optional[bool] = None,
) -> Union[float, np.ndarray]: ...

def fluids() -> List["Fluid"]: ...
def pipes() -> List[Tuple[str, float]]: ...
def materials() -> Dict[str, float]: ...
def load(settings: Optional[str] = None, database: Optional[str] = None) -> Tuple[str, str]: ...
def data_files() -> Tuple[str, str]: ...

Quantity = Union[float, int, str, npt.ArrayLike]

class Fluid:
    """A record of the fluids database."""

    def __init__(self, name: str) -> None: ...
    @property
    def name(self) -> str: ...
    @property
    def record(self) -> int: ...
    @property
    def symbol(self) -> str: ...
    @property
    def state(self) -> str: ...
    @property
    def state_tag(self) -> str: ...
    @property
    def source(self) -> str: ...
    @property
    def density_method(self) -> int: ...
    @property
    def density_method_name(self) -> str: ...
    @property
    def viscosity_method(self) -> int: ...
    @property
    def viscosity_method_name(self) -> str: ...
    @property
    def density_constants(self) -> Tuple[float, float, float, float, float]: ...
    @property
    def viscosity_constants(self) -> Tuple[float, float, float, float, float]: ...
    @property
    def molar_mass(self) -> float: ...
    @property
    def critical_temperature(self) -> float: ...
    @property
    def critical_pressure(self) -> float: ...
    @property
    def critical_volume(self) -> float: ...
    @property
    def temperature_range(self) -> Tuple[float, float]: ...
    @property
    def pressure_range(self) -> Tuple[float, float]: ...
    def density(
        self,
        temperature: Quantity = 298.15,
        pressure: Quantity = 101325.0,
        test_state: bool = False,
        disable_jst: bool = True,
    ) -> Union[float, np.ndarray]: ...
    def viscosity(
        self,
        temperature: Quantity = 298.15,
        pressure: Quantity = 101325.0,
        test_state: bool = False,
        disable_jst: bool = True,
    ) -> Union[float, np.ndarray]: ...
    def evaluate(
        self,
        temperature: Quantity = 298.15,
        pressure: Quantity = 101325.0,
        test_state: bool = False,
        disable_jst: bool = True,
    ) -> Dict[str, np.ndarray]: ...

class Pump:
    """A pump curve: head (and optionally efficiency, NPSH required) against flow."""
    def __init__(
        self,
        volume_flow: Sequence[Value],
        head: Sequence[Value],
        efficiency: Optional[Sequence[Union[float, str]]] = None,
        npsh_required: Optional[Sequence[Value]] = None,
        speed: Optional[float] = None,
    ) -> None: ...
    @staticmethod
    def read(path: str) -> "Pump": ...
    def head(self, volume_flow: Any) -> Union[float, np.ndarray]: ...
    def efficiency(self, volume_flow: Any) -> Union[float, np.ndarray]: ...
    def npsh_required(self, volume_flow: Any) -> Union[float, np.ndarray]: ...
    def at_speed(self, speed: float) -> "Pump": ...
    def at_speed_ratio(self, ratio: float) -> "Pump": ...
    def trimmed(self, diameter_ratio: float) -> "Pump": ...
    @property
    def speed(self) -> float: ...
    @property
    def min_flow(self) -> float: ...
    @property
    def max_flow(self) -> float: ...
    @property
    def has_efficiency(self) -> bool: ...
    @property
    def has_npsh_required(self) -> bool: ...
    @property
    def points(self) -> Dict[str, List[float]]: ...

def size(
    family: str = "Sch 40",
    max_velocity: Optional[Value] = None,
    max_drop_per_100m: Optional[Value] = None,
    min_velocity: Optional[Value] = None,
    line: Optional[Any] = None,
    **case: Any,
) -> Union[Dict[str, Any], List[Dict[str, Any]]]: ...

# A line of segments in series (pressures absolute; elevation outlet minus
# inlet, up positive; static head rho g dz positive for a rise). fanning is
# the Fanning factor (Darcy = 4 x Fanning); turbulent_darcy is Crane's f_T.
class Line:
    def __init__(
        self,
        segments: Union[Sequence[Dict[str, Any]], Any],
        *,
        pressure: Quantity,
        fluid: Optional[str] = None,
        density: Optional[Quantity] = None,
        viscosity: Optional[Quantity] = None,
        temperature: Optional[Quantity] = None,
        velocity_limit: Optional[Quantity] = None,
        vapour_pressure: Optional[Quantity] = None,
        test_state: Optional[bool] = None,
        disable_jst: Optional[bool] = None,
        tag: str = "line",
    ) -> None: ...
    def solve(
        self,
        *,
        volume_flow: Optional[Quantity] = None,
        mass_flow: Optional[Quantity] = None,
        inlet_pressure: Optional[Quantity] = None,
        outlet_pressure: Optional[Quantity] = None,
    ) -> Dict[str, Any]: ...
    @property
    def segment_count(self) -> int: ...
    def text(self) -> str: ...
    def operating_point(
        self, pump: Pump, at: int = 0, outlet_pressure: Optional[Value] = None
    ) -> Dict[str, Any]: ...
    def npsh_available(
        self, volume_flow: Value, at: int = 0, vapour_pressure: Optional[Value] = None
    ) -> float: ...

def fittings() -> List[Dict[str, Any]]: ...
