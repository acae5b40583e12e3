object DonutExChartForm: TForm
  Width = 480
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 480
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Quarterly targets on concentric rings'
    Header.Font.Size = 12
    Legend.TextStyle = tsCaption
    Footer.Visible = False
    BottomAxis.Visible = False
    LeftAxis.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Targets: TPXDonutChartEx
    Panel = ChartPanel1
    Caption = 'Targets'
    ValueLabelStyle = tsCaption
    Values = <
      item
        Caption = 'Q1'
        Color = $00B47C1F
        StartAngle = 0.0
        SweepAngle = 120.0
      end
      item
        Caption = 'Q2'
        Color = $000E7FFF
        StartAngle = 120.0
        SweepAngle = 100.0
      end
      item
        Caption = 'Q3'
        Color = $002CA02C
        StartAngle = 220.0
        SweepAngle = 140.0
      end
      item
        Caption = 'North'
        Color = $002827D6
        StartAngle = 0.0
        SweepAngle = 200.0
        InnerRadius = 0.55
        OuterRadius = 0.75
      end
      item
        Caption = 'South'
        Color = $00BD6794
        StartAngle = 200.0
        SweepAngle = 110.0
        InnerRadius = 0.55
        OuterRadius = 0.75
      end
      item
        Caption = 'Core'
        Color = $004B568C
        StartAngle = 30.0
        SweepAngle = 280.0
        InnerRadius = 0.0
        OuterRadius = 0.45
      end>
  end
end
